/*
 * Drawing calls only append to the shared Recording, stamped with its page number and the font,
 * size, bold and colour set at that moment. Measuring calls go to real Qt font metrics taken on a
 * 1200 dpi off-screen image and divided down to points. The metrics object is built lazily from
 * the current font, size and bold, and is dropped whenever one of the three changes, so the next
 * measurement sees the new font. The destructor marks the recording Ended, so a test that holds
 * only the sink can tell the page is gone.
 */
#include "RecordingGraphics.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>

#include "Fonts.h"
#include "QtText.h"
#include "TextLayout.h"

namespace fw {

namespace {

// Metrics are taken at a printer's resolution and scaled to points: at 72
// dpi Qt rounds ascent and line spacing to whole pixels, which would be
// whole points here and differ from what a real printer measures.
constexpr int kDpi = 1200;
// Converts device pixels to points: 1200 / 72 = 16.67, so an advance of 200 pixels measures 12
// points.
constexpr double kPixelsPerPoint = kDpi / 72.0;

// A 1x1 image used only as a paint device that carries the 1200 dpi resolution. It is built once,
// on the first call, and every page shares it.
const QImage& PrinterLikeDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // Qt stores resolution per metre: 1200 / 0.0254 = 47244.09, which rounds to 47244.
    const int dotsPerMeter = static_cast<int>(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

}  // namespace

// The font is declared before the metrics, so it is built first and the metrics refer to a
// finished member. WrappedLines passes this same font to the layout code.
struct RecordingGraphics::Metrics {
  explicit Metrics(const QFont& f) : font(f), metrics(font, &PrinterLikeDevice()) {}
  QFont font;
  QFontMetricsF metrics;
};

RecordingGraphics::RecordingGraphics(double width, double height)
    : RecordingGraphics(std::make_shared<Recording>(), width, height) {}

// A null sink is replaced by a fresh one, so sink_ is never null. Calls binds to that sink's
// vector, which works only because sink_ is declared before Calls.
RecordingGraphics::RecordingGraphics(std::shared_ptr<Recording> sink, double width, double height)
    : sink_(sink ? std::move(sink) : std::make_shared<Recording>()),
      Calls(sink_->Calls),
      width_(width),
      height_(height) {}

// Only the flag changes here. The Recording lives on for as long as a test still holds it.
RecordingGraphics::~RecordingGraphics() { sink_->Ended = true; }

std::unique_ptr<RecordingGraphics> RecordingGraphics::Make(std::shared_ptr<Recording> sink,
                                                           double width, double height) {
  return std::make_unique<RecordingGraphics>(std::move(sink), width, height);
}

// Setting a different font, size or bold drops the cached metrics. Setting the same value again
// keeps them.
void RecordingGraphics::TextFont(const std::string& font) {
  if (font != font_) metrics_.reset();
  font_ = font;
}

void RecordingGraphics::TextSize(double size) {
  if (size != size_) metrics_.reset();
  size_ = size;
}

void RecordingGraphics::Bold(bool bold) {
  if (bold != bold_) metrics_.reset();
  bold_ = bold;
}

void RecordingGraphics::DrawString(const std::string& text, double x, double y, double width,
                                   bool condense, double bottom) {
  // The page number is read from the sink, which starts at 1 and is raised by NextPage, so pages
  // that share one sink share one count.
  sink_->Calls.push_back(
      DrawCall{sink_->Pages, text, x, y, width, condense, bottom, font_, size_, bold_, color_});
}

void RecordingGraphics::NextPage() { ++sink_->Pages; }

// Built on demand from const measuring calls, which is why metrics_ is mutable.
const RecordingGraphics::Metrics& RecordingGraphics::CurrentMetrics() const {
  if (!metrics_) metrics_ = std::make_unique<Metrics>(PrintFont(font_, size_, bold_));
  return *metrics_;
}

double RecordingGraphics::StringWidth(const std::string& text) const {
  // Width, height and ascent are all measured in device pixels at 1200 dpi and divided by
  // kPixelsPerPoint.
  return CurrentMetrics().metrics.horizontalAdvance(ToQt(text)) / kPixelsPerPoint;
}

double RecordingGraphics::TextHeight() const { return CurrentMetrics().metrics.lineSpacing() / kPixelsPerPoint; }

double RecordingGraphics::TextAscent() const { return CurrentMetrics().metrics.ascent() / kPixelsPerPoint; }

std::vector<std::string> RecordingGraphics::WrappedLines(const std::string& text, double width,
                                                         std::size_t maxLines) const {
  return LayOutLines(text, width, CurrentMetrics().font, &PrinterLikeDevice(), maxLines);
}

}  // namespace fw
