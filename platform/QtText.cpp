#include "QtText.h"

#include <QFile>

#include <utility>

namespace fw {
namespace {

QString UnifyLineEnds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) { return text.toStdString(); }

QString ToQtLines(std::string_view text) { return UnifyLineEnds(ToQt(text)); }

QString OneLine(QString text) {
  return UnifyLineEnds(std::move(text)).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace fw
