/*
 * Tests the date type's clock hook and its short formats. TearDown clears any fixed clock, so no
 * test passes it on to the next.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <chrono>

#include "Date.h"

namespace {

using namespace std::chrono;

class DateTest : public testing::Test {
 protected:
  void TearDown() override { fw::Date::SetClockForTesting(std::nullopt); }
};

TEST_F(DateTest, TestClockFixesNowUntilCleared) {
  const system_clock::time_point fixed = system_clock::from_time_t(1'700'000'000);
  fw::Date::SetClockForTesting(fixed);
  EXPECT_EQ(fw::Date().Moment(), fixed);
  fw::Date::SetClockForTesting(std::nullopt);
  const auto before = system_clock::now();
  const auto now = fw::Date().Moment();
  EXPECT_GE(now, before);
  // Once the fixed clock is cleared, the real clock is back: the moment falls after the reading
  // taken just before it, and within one minute of that reading.
  EXPECT_LE(now - before, minutes(1));
}

TEST_F(DateTest, ShortFormatsAreTheSystemLocalesForLocalTime) {
  // 2023-11-14 22:13:20 UTC: a late hour, so a UTC/local mix-up shows
  // in many time zones as another date.
  const system_clock::time_point moment = system_clock::from_time_t(1'700'000'000) + milliseconds(999);
  // Built from the whole seconds only, so the expectations also require that the extra 999 ms
  // change neither the shown date nor the shown time.
  const QDateTime local = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  const fw::Date date(moment);
  EXPECT_EQ(date.ShortDate(), QLocale::system().toString(local.date(), QLocale::ShortFormat).toStdString());
  EXPECT_EQ(date.ShortTime(), QLocale::system().toString(local.time(), QLocale::ShortFormat).toStdString());
  EXPECT_FALSE(date.ShortTime().empty());
}

}  // namespace
