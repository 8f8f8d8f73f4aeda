#pragma once

#include <memory>
#include <string>

namespace fw {
class Control;
class Window;
}  // namespace fw

namespace testing_support {

// Stands in for a desktop theme's font (Qt's application font, which a
// platform theme such as GTK's sets) for as long as it lives. Windows take
// the font when they are made, so make it before the windows.
class DesktopFont {
 public:
  DesktopFont(const std::string& family, double points);
  ~DesktopFont();
  DesktopFont(const DesktopFont&) = delete;
  DesktopFont& operator=(const DesktopFont&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Empty when the control's text shows whole: every line of a label, a
// button's caption and a field's text fit the room the style leaves them,
// measured with the control's own font, and the control lies within its
// window. Otherwise what is cut, for the failure message. A control that
// does not show (outside the window) cuts nothing.
std::string TextCutOff(const fw::Control& control);

// The content area's size in pixels (Width and Height give design units).
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};
PixelSize ContentPixels(const fw::Window& window);

}  // namespace testing_support
