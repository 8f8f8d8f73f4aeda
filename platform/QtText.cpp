#include "QtText.h"

#include <utility>

namespace fw {

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

QString UnifyLineEnds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString ToQtLines(std::string_view text) { return UnifyLineEnds(ToQt(text)); }

QString OneLine(QString text) { return UnifyLineEnds(std::move(text)).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

}  // namespace fw
