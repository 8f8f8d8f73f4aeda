/*
 * Keeps a moment taken from a shared test clock when one is set, else from the system clock, and
 * formats its time or date in the system locale's short format through Qt.
 */
#include "Date.h"

#include <QDateTime>
#include <QLocale>

#include "QtText.h"

namespace fw {

namespace {

// The fixed "now" is a function-local static, and every default-constructed Date reads it until it
// is reset with nullopt.
std::optional<std::chrono::system_clock::time_point>& TestClock() {
  static std::optional<std::chrono::system_clock::time_point> now;
  return now;
}

QDateTime ToQDateTime(std::chrono::system_clock::time_point moment) {
  // Truncates to whole milliseconds, the finest step QDateTime keeps.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
}

}  // namespace

Date::Date() : moment_(TestClock().value_or(std::chrono::system_clock::now())) {}

std::string Date::ShortTime() const {
  return FromQt(QLocale::system().toString(ToQDateTime(moment_).time(), QLocale::ShortFormat));
}

std::string Date::ShortDate() const {
  return FromQt(QLocale::system().toString(ToQDateTime(moment_).date(), QLocale::ShortFormat));
}

void Date::SetClockForTesting(std::optional<std::chrono::system_clock::time_point> now) { TestClock() = now; }

}  // namespace fw
