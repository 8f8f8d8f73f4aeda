#pragma once

#include <vector>

namespace fw {

// A rectangle on the desktop, in pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Whether a window whose content area would start at top,left, width wide,
// could be taken by its title bar: the bar (the titleHeight pixels above the
// content area) must meet one of the areas by a grip at least 32 pixels wide
// (the whole bar when the window is narrower).
bool TitleBarReachable(int top, int left, int width, int titleHeight,
                       const std::vector<ScreenArea>& areas);

// The same on this desktop: the available areas of its screens (without
// panels and docks) and the style's title bar height.
bool TitleBarOnScreen(int top, int left, int width);

}  // namespace fw
