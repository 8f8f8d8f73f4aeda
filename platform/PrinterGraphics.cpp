#include "PrinterGraphics.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "Fonts.h"
#include "QtText.h"
#include "TextLayout.h"

namespace fw {

namespace {

int Channel(int value) { return std::clamp(value, 0, 255); }

// Measuring a text shapes all of it. One longer than this can't be a line
// that fits a page, bar zero-width characters, and is laid out instead,
// which looks only at the part that shows.
constexpr std::size_t kMeasuredBytes = 16384;

}  // namespace

// The painter works in device pixels without a transform; coordinates are
// scaled here and fonts keep their real point sizes, which the printer
// resolves at its own resolution.
struct PrinterGraphics::Impl {
  explicit Impl(std::unique_ptr<QPrinter> p) : printer(std::move(p)) {
    xScale = printer->logicalDpiX() / 72.0;
    yScale = printer->logicalDpiY() / 72.0;
    area = printer->pageRect(QPrinter::Point);
    UseFont();
    active = painter.begin(printer.get());
    if (active) {
      painter.setFont(font);
      painter.setPen(QColor(0, 0, 0));
    }
  }

  ~Impl() {
    if (active) painter.end();
  }

  // Font and colour changes are applied on the next use, so setting face,
  // size and style in a row builds the font once.
  void Sync() {
    if (fontDirty) {
      UseFont();
      if (active) painter.setFont(font);
      fontDirty = false;
    }
    if (colorDirty) {
      if (active)
        painter.setPen(QColor(Channel(color.Red), Channel(color.Green), Channel(color.Blue),
                              255 - Channel(color.Alpha)));
      colorDirty = false;
    }
  }

  void UseFont() {
    font = PrintFont(family, size, bold);
    metrics = QFontMetricsF(font, printer.get());
  }

  double Width(const QString& s) { return metrics.horizontalAdvance(s) / xScale; }

  // Measuring a string exactly shapes it, which costs as much as drawing it
  // again. Most strings drawn with a width are short names far narrower than
  // it: as many of the font's widest glyph, and half an em to spare, already
  // fit. Tabs, combining marks and other scripts are always measured.
  bool Fits(const QString& s, double width) {
    const bool plain = std::all_of(s.begin(), s.end(), [](QChar c) {
      const char16_t u = c.unicode();
      return u >= 0x20 && (u < 0x7f || u >= 0xa0) && u < 0x300;
    });
    const double em = font.pointSizeF() * yScale;
    if (plain && static_cast<double>(s.size()) * metrics.maxWidth() + 0.5 * em <= width * xScale) return true;
    return Width(s) <= width;
  }

  void DrawLine(const QString& s, double x, double y) {
    painter.drawText(QPointF(x * xScale, y * yScale), s);
  }

  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  bool active = false;
  double xScale = 1, yScale = 1;  // device pixels per point
  QRectF area;

  std::string family = "System";
  double size = 12;
  bool bold = false;
  Color color;
  QFont font;
  QFontMetricsF metrics{font};
  bool fontDirty = false;
  bool colorDirty = false;
};

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer)
    : d_(std::make_unique<Impl>(std::move(printer))) {}

PrinterGraphics::~PrinterGraphics() = default;

std::unique_ptr<PrinterGraphics> PrinterGraphics::ForPdfFile(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(PathToQt(path));
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(36, 36, 36, 36), QPageLayout::Point));
  printer->setFullPage(false);
  return std::make_unique<PrinterGraphics>(std::move(printer));
}

bool PrinterGraphics::IsActive() const { return d_->active; }

void PrinterGraphics::TextFont(const std::string& font) {
  if (font == d_->family) return;
  d_->family = font;
  d_->fontDirty = true;
}

std::string PrinterGraphics::TextFont() const { return d_->family; }

void PrinterGraphics::TextSize(double size) {
  if (size == d_->size) return;
  d_->size = size;
  d_->fontDirty = true;
}

double PrinterGraphics::TextSize() const { return d_->size; }

void PrinterGraphics::Bold(bool bold) {
  if (bold == d_->bold) return;
  d_->bold = bold;
  d_->fontDirty = true;
}

bool PrinterGraphics::Bold() const { return d_->bold; }

void PrinterGraphics::ForeColor(Color color) {
  if (color == d_->color) return;
  d_->color = color;
  d_->colorDirty = true;
}

Color PrinterGraphics::ForeColor() const { return d_->color; }

void PrinterGraphics::DrawString(const std::string& text, double x, double y, double width, bool condense,
                                 double bottom) {
  Impl& d = *d_;
  if (!d.active) return;
  d.Sync();
  // Most calls are one short line: measure only when a width is given, and
  // lay out only when the text does not fit as it is. A text too long to
  // be measured whole is laid out as far as it shows.
  const bool measurable = text.size() <= kMeasuredBytes;
  QString s = measurable ? ToQt(text) : QString();
  if (width > 0 && (!measurable || text.find_first_of("\r\n") != std::string::npos || !d.Fits(s, width))) {
    if (condense) {
      // An ellipsis after the part taken stands for the rest.
      if (!measurable) s = ToQt(Utf8Head(text, kMeasuredBytes)) + QChar(0x2026);
      d.DrawLine(d.metrics.elidedText(OneLine(std::move(s)), Qt::ElideRight, width * d.xScale), x, y);
      return;
    }
    const double lineHeight = d.metrics.lineSpacing() / d.yScale;
    const auto lines = LayOutLines(text, width, d.font, d.printer.get(),
                                   LinesDownTo(y, std::min(bottom, Height()), lineHeight));
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty()) d.DrawLine(ToQt(lines[i]), x, y + lineHeight * static_cast<double>(i));
    return;
  }
  d.DrawLine(measurable ? s : ToQt(text), x, y);
}

void PrinterGraphics::NextPage() {
  if (d_->active) d_->printer->newPage();
}

double PrinterGraphics::Width() const { return d_->area.width(); }

double PrinterGraphics::Height() const { return d_->area.height(); }

double PrinterGraphics::StringWidth(const std::string& text) const {
  d_->Sync();
  return d_->Width(ToQt(text));
}

double PrinterGraphics::TextHeight() const {
  d_->Sync();
  return d_->metrics.lineSpacing() / d_->yScale;
}

double PrinterGraphics::TextAscent() const {
  d_->Sync();
  return d_->metrics.ascent() / d_->yScale;
}

std::vector<std::string> PrinterGraphics::WrappedLines(const std::string& text, double width,
                                                       std::size_t maxLines) const {
  d_->Sync();
  return LayOutLines(text, width, d_->font, d_->printer.get(), maxLines);
}

}  // namespace fw
