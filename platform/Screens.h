#pragma once

#include <QMargins>
#include <vector>

class QWidget;

namespace fw {

// A rectangle on the desktop, in pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Whether a window whose content area would start at top,left, width by
// height, with a title bar titleHeight pixels high above it, would show at
// least one pixel on one of the areas. Only a window wholly outside all of
// them (a monitor since unplugged) is lost to the user.
bool WindowMeetsAnArea(int top, int left, int width, int height, int titleHeight,
                       const std::vector<ScreenArea>& areas);

// The same on this desktop: its screens' whole areas and the style's title
// bar height.
bool WindowOnSomeScreen(int top, int left, int width, int height);

// The window manager's frame around a top-level window, before that window
// is shown: as it frames this program's windows already on the screen, or,
// with none, the style's title bar above and nothing on the other sides.
QMargins FrameMargins(const QWidget& window);

}  // namespace fw
