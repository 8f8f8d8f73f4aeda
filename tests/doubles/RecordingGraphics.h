#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"

namespace fw {

// One DrawString as the page received it, with the page's state at the time.
struct DrawCall {
  int page = 1;
  std::string text;
  double x = 0, y = 0, width = 0;
  bool condense = false;
  double bottom = Graphics::kPageBottom;
  std::string font;
  double size = 0;
  bool bold = false;
  Color color;
};

// What a recording page saw. Shared, so a test can still read it after the
// program has destroyed the page; Ended tells that it did.
struct Recording {
  std::vector<DrawCall> Calls;
  int Pages = 1;
  bool Ended = false;
};

// A print page for tests: draws nothing, records every DrawString and page
// break. Its metrics come from the real fonts, in points, so layout code sees
// the widths a printer would give.
class RecordingGraphics : public Graphics {
 public:
  explicit RecordingGraphics(double width = 540, double height = 720);
  explicit RecordingGraphics(std::shared_ptr<Recording> sink, double width = 540, double height = 720);
  ~RecordingGraphics() override;

  // For a scripted print dialog: the test keeps `sink` and hands out pages.
  static std::unique_ptr<RecordingGraphics> Make(std::shared_ptr<Recording> sink,
                                                 double width = 540, double height = 720);

  int Pages() const { return sink_->Pages; }

 private:
  std::shared_ptr<Recording> sink_;

 public:
  // The sink's calls, for tests that hold the page itself.
  std::vector<DrawCall>& Calls;

  void TextFont(const std::string& font) override;
  std::string TextFont() const override { return font_; }
  void TextSize(double size) override;
  double TextSize() const override { return size_; }
  void Bold(bool bold) override;
  bool Bold() const override { return bold_; }
  void ForeColor(Color color) override { color_ = color; }
  Color ForeColor() const override { return color_; }
  void DrawString(const std::string& text, double x, double y, double width = 0,
                  bool condense = false, double bottom = kPageBottom) override;
  void NextPage() override;

  double Width() const override { return width_; }
  double Height() const override { return height_; }
  double StringWidth(const std::string& text) const override;
  double TextHeight() const override;
  double TextAscent() const override;
  std::vector<std::string> WrappedLines(const std::string& text, double width,
                                        std::size_t maxLines = kAllLines) const override;

 private:
  struct Metrics;
  const Metrics& CurrentMetrics() const;

  double width_, height_;
  std::string font_ = "System";
  double size_ = 12;
  bool bold_ = false;
  Color color_;
  mutable std::unique_ptr<Metrics> metrics_;  // rebuilt on first use after a font change
};

}  // namespace fw
