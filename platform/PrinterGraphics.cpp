#include "PrinterGraphics.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>

#include "PrintFont.h"
#include "TextLayout.h"

namespace fw {

namespace {

QString ToQString(const std::string& text) {
  // fromUtf8 replaces invalid bytes, so untrusted names cannot break a job.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Channel(int value) { return std::clamp(value, 0, 255); }

// Measuring a string exactly shapes it, which costs as much as drawing it
// again. Most strings drawn with a width are short names far narrower than
// it; this answers "surely fits" from the font's glyph advances alone and
// leaves every doubtful case to the exact measure.
class QuickFit {
 public:
  // Takes effect on first use, so fonts only measured or drawn without a
  // width cost nothing.
  void Reset(const QFont& font, const QFontMetricsF& exact, double pixelSize) {
    font_ = font;
    exact_ = exact;
    pixelSize_ = pixelSize;
    prepared_ = false;
    maxWidth_ = -1;
  }

  bool SurelyFits(const QString& text, double limit) {
    if (!Plain(text)) return false;
    // Cheapest: not even that many of the font's widest glyph reach the limit.
    if (maxWidth_ < 0) maxWidth_ = exact_.maxWidth();
    if (static_cast<double>(text.size()) * maxWidth_ + 0.5 * pixelSize_ <= limit) return true;
    if (!prepared_) Prepare();
    double advance = 0;
    return usable_ && Advance(text, advance) && advance + 0.5 * pixelSize_ <= limit;
  }

 private:
  void Prepare() {
    prepared_ = true;
    raw_ = QRawFont::fromFont(font_);
    usable_ = raw_.isValid();
    if (!usable_) return;
    raw_.setPixelSize(pixelSize_);
    // Trust the advances only when they agree with the shaped width of a
    // sample (a synthetic bold, for one, widens glyphs beyond their advances).
    const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 "
                                          "\u00c0\u00c9\u00ce\u00d5\u00dc\u00df\u00e6\u00f8\u00e7\u00f1");
    double advance = 0;
    usable_ = Advance(sample, advance) && std::abs(advance - exact_.horizontalAdvance(sample)) <= 0.01 * advance;
  }

  // Whether every character is one shaping leaves alone (no controls,
  // combining marks or complex scripts).
  static bool Plain(const QString& text) {
    for (QChar c : text) {
      const char16_t u = c.unicode();
      if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x300) return false;
    }
    return true;
  }

  // Sums the advances of a Plain text when the font has every character (so
  // no fallback font with other widths is involved).
  bool Advance(const QString& text, double& advance) {
    const int count = static_cast<int>(text.size());
    glyphs_.resize(count);
    advances_.resize(count);
    int glyphCount = count;
    if (!raw_.glyphIndexesForChars(text.constData(), count, glyphs_.data(), &glyphCount) || glyphCount != count)
      return false;
    for (quint32 glyph : glyphs_)
      if (glyph == 0) return false;
    if (!raw_.advancesForGlyphIndexes(glyphs_.data(), advances_.data(), count, QRawFont::KernedAdvances))
      return false;
    advance = 0;
    for (const QPointF& a : advances_) advance += a.x();
    return true;
  }

  QFont font_;
  QFontMetricsF exact_{QFont()};
  double pixelSize_ = 0;
  double maxWidth_ = -1;  // not asked yet
  bool prepared_ = false;
  QRawFont raw_;
  bool usable_ = false;
  QVarLengthArray<quint32, 64> glyphs_;
  QVarLengthArray<QPointF, 64> advances_;
};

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
      painter.setFont(current->font);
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
      if (active) painter.setFont(current->font);
      fontDirty = false;
    }
    if (colorDirty) {
      if (active)
        painter.setPen(QColor(Channel(color.Red), Channel(color.Green), Channel(color.Blue),
                              255 - Channel(color.Alpha)));
      colorDirty = false;
    }
  }

  // Jobs switch between a few fonts (a heading, a body) on every page:
  // each is built and measured once.
  struct FontState {
    std::string family;
    double size;
    bool bold;
    QFont font;
    QFontMetricsF metrics;
    QuickFit quickFit;
  };
  void UseFont() {
    auto found = std::find_if(fonts.begin(), fonts.end(), [this](const FontState& f) {
      return f.family == family && f.size == size && f.bold == bold;
    });
    if (found == fonts.end()) {
      if (fonts.size() == 8) fonts.pop_front();
      QFont made = PrintFont(family, size, bold);
      fonts.push_back({family, size, bold, made, QFontMetricsF(made, printer.get()), {}});
      found = std::prev(fonts.end());
      found->quickFit.Reset(found->font, found->metrics, found->font.pointSizeF() * yScale);
    }
    current = &*found;
  }

  const QFontMetricsF& metrics() const { return current->metrics; }
  double Width(const QString& s) { return metrics().horizontalAdvance(s) / xScale; }
  bool Fits(const QString& s, double width) {
    return current->quickFit.SurelyFits(s, width * xScale) || Width(s) <= width;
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
  std::list<FontState> fonts;  // stable addresses for `current`
  FontState* current = nullptr;  // the one family, size and bold name
  bool fontDirty = false;
  bool colorDirty = false;
};

PrinterGraphics::PrinterGraphics(std::unique_ptr<QPrinter> printer)
    : d_(std::make_unique<Impl>(std::move(printer))) {}

PrinterGraphics::~PrinterGraphics() = default;

std::unique_ptr<PrinterGraphics> PrinterGraphics::ForPdfFile(const std::string& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(ToQString(path));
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

void PrinterGraphics::DrawString(const std::string& text, double x, double y, double width,
                                 bool condense) {
  Impl& d = *d_;
  if (!d.active) return;
  d.Sync();
  QString s = ToQString(text);
  // Most calls are one short line: measure only when a width is given, and
  // lay out only when the text does not fit as it is.
  if (width > 0 && (text.find_first_of("\r\n") != std::string::npos || !d.Fits(s, width))) {
    if (condense) {
      s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
      d.DrawLine(d.metrics().elidedText(s, Qt::ElideRight, width * d.xScale), x, y);
      return;
    }
    const double lineHeight = d.metrics().lineSpacing() / d.yScale;
    const auto lines = LayOutLines(text, width, [&d](const std::string& line) { return d.Width(ToQString(line)); });
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty()) d.DrawLine(ToQString(lines[i]), x, y + lineHeight * static_cast<double>(i));
    return;
  }
  d.DrawLine(s, x, y);
}

void PrinterGraphics::NextPage() {
  if (d_->active) d_->printer->newPage();
}

double PrinterGraphics::Width() const { return d_->area.width(); }

double PrinterGraphics::Height() const { return d_->area.height(); }

double PrinterGraphics::StringWidth(const std::string& text) const {
  d_->Sync();
  return d_->Width(ToQString(text));
}

double PrinterGraphics::TextHeight() const {
  d_->Sync();
  return d_->metrics().lineSpacing() / d_->yScale;
}

double PrinterGraphics::TextAscent() const {
  d_->Sync();
  return d_->metrics().ascent() / d_->yScale;
}

}  // namespace fw
