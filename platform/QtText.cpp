#include "QtText.h"

#include <QFile>
#include <QFontMetrics>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace fw {
namespace {

QString UnifyLineEnds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A UTF-8 sequence has at most three continuation bytes; past that the
// bytes are not UTF-8 and any cut is as good as another.
constexpr int kMaxContinuationBytes = 3;

// Enough of each end of a line to fill several lines of any screen, small
// enough that laying it out costs nothing noticeable.
constexpr std::size_t kShownBytesPerEnd = 4096;
// The text around a cut that decides where its character cluster (an
// accent, a joined emoji) begins and ends; only a longer cluster is cut.
constexpr std::size_t kClusterContextBytes = 256;

QString ShownLine(std::string_view line) {
  if (line.size() <= 2 * kShownBytesPerEnd + kClusterContextBytes) return ToQt(line);
  QString head = ToQt(Utf8Head(line, kShownBytesPerEnd + kClusterContextBytes));
  QTextBoundaryFinder headEnd(QTextBoundaryFinder::Grapheme, head);
  headEnd.setPosition(ToQt(Utf8Head(line, kShownBytesPerEnd)).size());
  if (!headEnd.isAtBoundary()) headEnd.toPreviousBoundary();
  head.truncate(std::max<qsizetype>(headEnd.position(), 0));

  QString tail = ToQt(Utf8Tail(line, kShownBytesPerEnd + kClusterContextBytes));
  QTextBoundaryFinder tailStart(QTextBoundaryFinder::Grapheme, tail);
  tailStart.setPosition(tail.size() - ToQt(Utf8Tail(line, kShownBytesPerEnd)).size());
  if (!tailStart.isAtBoundary()) tailStart.toNextBoundary();
  tail = tailStart.position() < 0 ? QString() : tail.mid(tailStart.position());
  return head + QChar(0x2026) + tail;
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

std::string_view Utf8Head(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  for (int i = 0; i < kMaxContinuationBytes && end > 0 && IsContinuationByte(text[end]); ++i) --end;
  return text.substr(0, end);
}

std::string_view Utf8Tail(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t start = text.size() - maxBytes;
  for (int i = 0; i < kMaxContinuationBytes && start < text.size() && IsContinuationByte(text[start]); ++i)
    ++start;
  return text.substr(start);
}

QString ToQtShownLines(std::string_view text) {
  QString shown;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    const bool last = end == std::string_view::npos;
    shown += ShownLine(text.substr(start, last ? std::string_view::npos : end - start));
    if (last) break;
    shown += QLatin1Char('\n');
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return shown;
}

QString ElideLines(const QString& text, const QFont& font, int width, int lines) {
  const QFontMetrics metrics(font);
  auto fit = [&metrics](const QString& piece, int pixels) {
    return metrics.horizontalAdvance(piece) <= pixels ? piece
                                                      : metrics.elidedText(piece, Qt::ElideMiddle, pixels);
  };
  QStringList shown;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // A run ends where the layout may break the line: at a space, but also
    // after a "/" or a "-", so a long path wraps whole instead of being cut.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QString runs;
    for (qsizetype at = 0; at < line.size();) {
      qsizetype next = breaks.toNextBoundary();
      if (next <= at) next = line.size();
      qsizetype end = next;
      while (end > at && line.at(end - 1).isSpace()) --end;
      runs += fit(line.mid(at, end - at), width) + line.mid(end, next - end);
      at = next;
    }
    shown << fit(runs, width * lines);
  }
  return shown.join(QLatin1Char('\n'));
}

QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace fw
