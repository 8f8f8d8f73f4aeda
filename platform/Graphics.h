#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fw {

struct Color {
  int Red = 0, Green = 0, Blue = 0, Alpha = 0;  // Alpha 0 is opaque
  bool operator==(const Color&) const = default;
};

// A print page. Units are points (1/72 inch) from the top-left corner of the
// printable area; DrawString's y is the text's baseline; a width above 0
// wraps the text at word boundaries within that width (further lines go
// below, down to `bottom` and never below the printable area: the lines
// beyond are neither drawn nor laid out), 0 draws one line. The job ends
// when the page object is destroyed; no page break follows the last page.
class Graphics {
 public:
  static constexpr double kPageBottom = std::numeric_limits<double>::infinity();
  static constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

  virtual ~Graphics() = default;

  virtual void TextFont(const std::string& font) = 0;
  virtual std::string TextFont() const = 0;
  virtual void TextSize(double size) = 0;
  virtual double TextSize() const = 0;
  virtual void Bold(bool bold) = 0;
  virtual bool Bold() const = 0;
  virtual void ForeColor(Color color) = 0;
  virtual Color ForeColor() const = 0;
  virtual void DrawString(const std::string& text, double x, double y,
                          double width = 0, bool condense = false, double bottom = kPageBottom) = 0;
  virtual void NextPage() = 0;

  // The printable area, in points.
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // Metrics of the current font, in points.
  virtual double StringWidth(const std::string& text) const = 0;
  virtual double TextHeight() const = 0;  // line spacing
  virtual double TextAscent() const = 0;
  // The lines a width above 0 wraps the text into in the current font, at
  // most maxLines of them.
  virtual std::vector<std::string> WrappedLines(const std::string& text, double width,
                                                std::size_t maxLines = kAllLines) const = 0;
};

}  // namespace fw
