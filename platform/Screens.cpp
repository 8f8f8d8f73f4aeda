#include "Screens.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdint>

namespace fw {

bool TitleBarReachable(int top, int left, int width, int titleHeight,
                       const std::vector<ScreenArea>& areas) {
  // 64 bits: a stored position may be anywhere in the 32-bit range.
  const std::int64_t barTop = std::int64_t{top} - std::max(titleHeight, 1);
  const std::int64_t barBottom = top;
  const std::int64_t barLeft = left;
  const std::int64_t barRight = barLeft + std::max(width, 1);
  const std::int64_t grip = std::min<std::int64_t>(32, barRight - barLeft);
  for (const ScreenArea& a : areas) {
    const std::int64_t overlapWidth =
        std::min<std::int64_t>(barRight, std::int64_t{a.left} + a.width) - std::max<std::int64_t>(barLeft, a.left);
    const std::int64_t overlapHeight =
        std::min<std::int64_t>(barBottom, std::int64_t{a.top} + a.height) - std::max<std::int64_t>(barTop, a.top);
    if (overlapWidth >= grip && overlapHeight > 0) return true;
  }
  return false;
}

bool TitleBarOnScreen(int top, int left, int width) {
  std::vector<ScreenArea> areas;
  const auto screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) {
    const QRect r = screen->availableGeometry();
    areas.push_back({r.left(), r.top(), r.width(), r.height()});
  }
  return TitleBarReachable(top, left, width, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight),
                           areas);
}

}  // namespace fw
