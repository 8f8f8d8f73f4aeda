/*
 * Checks whether a stored window position still lands on a connected screen, and estimates a
 * window's frame. WindowOnSomeScreen collects each screen's geometry and hands it, with the
 * style's title-bar height, to WindowMeetsAnArea; FrameMargins reads the frame off another shown
 * window.
 */
#include "Screens.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace fw {

bool WindowMeetsAnArea(int top, int left, int width, int height, int titleHeight,
                       const std::vector<ScreenArea>& areas) {
  // 64 bits: a stored position may be anywhere in the 32-bit range.
  const std::int64_t windowTop = std::int64_t{top} - std::max(titleHeight, 0);
  // A width or height below 1 counts as 1, and the title bar above top counts as part of the
  // window.
  const std::int64_t windowBottom = std::int64_t{top} + std::max(height, 1);
  const std::int64_t windowLeft = left;
  const std::int64_t windowRight = windowLeft + std::max(width, 1);
  for (const ScreenArea& a : areas) {
    const std::int64_t overlapWidth = std::min<std::int64_t>(windowRight, std::int64_t{a.left} + a.width) -
                                      std::max<std::int64_t>(windowLeft, a.left);
    const std::int64_t overlapHeight = std::min<std::int64_t>(windowBottom, std::int64_t{a.top} + a.height) -
                                       std::max<std::int64_t>(windowTop, a.top);
    // Edges that only touch give an overlap of 0 and do not count. Example: left 1900, width 100
    // on a screen spanning 0 to 1920 gives min(2000,1920) - max(1900,0) = 20, so it meets.
    if (overlapWidth > 0 && overlapHeight > 0) return true;
  }
  return false;
}

bool WindowOnSomeScreen(int top, int left, int width, int height) {
  std::vector<ScreenArea> areas;
  const auto screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) {
    const QRect r = screen->geometry();
    areas.push_back({r.left(), r.top(), r.width(), r.height()});
  }
  return WindowMeetsAnArea(top, left, width, height, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight),
                           areas);
}

QMargins FrameMargins(const QWidget& window) {
  const auto shown = QApplication::topLevelWidgets();
  for (const QWidget* other : shown) {
    if (other == &window || !other->isVisible() || !other->isWindow()) continue;
    const QRect outer = other->frameGeometry(), inner = other->geometry();
    // A window shown without a frame gives no margins to copy.
    if (outer == inner) continue;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  // With no framed window to measure, assume a frame that is only a title bar across the top.
  return {0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

}  // namespace fw
