#include "TextLayout.h"

#include <QFont>
#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "QtText.h"

namespace fw {

namespace {

// A paragraph is laid out from its start in a piece of this many bytes,
// doubled until the piece holds the lines asked for or the whole paragraph:
// an ordinary name goes in one piece, a huge one only as far as it shows.
constexpr std::size_t kFirstPiece = 4096;

// Lines of a paragraph that holds no line ending, at most maxLines of them.
std::vector<QString> WrapParagraph(const QString& paragraph, qreal width, const QFont& font,
                                   const QPaintDevice* device, std::size_t maxLines) {
  std::vector<QString> lines;
  if (paragraph.isEmpty()) {
    lines.emplace_back();
    return lines;
  }
  QTextLayout layout(paragraph, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < maxLines;
       line = layout.createLine()) {
    line.setLineWidth(width);
    QString text = paragraph.mid(line.textStart(), line.textLength());
    // Spaces at a wrap stay at the end of the line before it, where they
    // would only widen it.
    if (line.textStart() + line.textLength() < paragraph.size()) {
      qsizetype kept = text.size();
      while (kept > 0 && text.at(kept - 1) == u' ') --kept;
      text.truncate(kept);
    }
    lines.push_back(std::move(text));
  }
  layout.endLayout();
  return lines;
}

}  // namespace

std::vector<std::string> LayOutLines(std::string_view text, double width, const QFont& font,
                                     const QPaintDevice* device, std::size_t maxLines) {
  std::vector<std::string> lines;
  // QTextLayout keeps widths in 1/64 pixel: a width rounded up could let a
  // line measure a hair wider than asked.
  const qreal pixels = width > 0 ? std::floor(width * device->logicalDpiX() / 72.0 * 64) / 64 : 0;
  std::size_t start = 0;
  while (lines.size() < maxLines) {
    const std::string_view rest = text.substr(start);
    const std::size_t wanted = maxLines - lines.size();
    for (std::size_t pieceBytes = kFirstPiece;; pieceBytes *= 2) {
      // All the lines take the whole paragraph at once.
      std::string_view piece = width > 0 && wanted != Graphics::kAllLines ? Utf8Head(rest, pieceBytes) : rest;
      const std::size_t end = piece.find_first_of("\r\n");
      if (end != std::string_view::npos) piece = piece.substr(0, end);
      const bool whole = end != std::string_view::npos || piece.size() == rest.size();
      if (width <= 0) {
        lines.emplace_back(piece);
      } else {
        // A piece cut short must give one line more than wanted: its last
        // line ends where the piece was cut, not where the text would wrap.
        const std::size_t asked = whole ? wanted : wanted + 1;
        const auto wrapped = WrapParagraph(ToQt(piece), pixels, font, device, asked);
        if (!whole && wrapped.size() <= wanted) continue;
        for (std::size_t i = 0; i < wrapped.size() && i < wanted; ++i) lines.push_back(FromQt(wrapped[i]));
      }
      if (!whole || end == std::string_view::npos) return lines;
      start += end + (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1);
      break;
    }
  }
  return lines;
}

std::size_t LinesDownTo(double y, double bottom, double lineHeight) {
  if (!(lineHeight > 0) || !(bottom > y)) return 1;
  // A little slack, so a bottom a whole number of lines down takes that line.
  const double below = std::floor((bottom - y) / lineHeight + 1e-6);
  constexpr std::size_t kAll = Graphics::kAllLines;
  return below >= static_cast<double>(kAll - 1) ? kAll : static_cast<std::size_t>(below) + 1;
}

}  // namespace fw
