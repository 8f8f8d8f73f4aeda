#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Screens.h"

namespace {

// Two screens side by side; the left one has a 24-pixel panel on top, so
// its available area starts lower than the screen.
const std::vector<fw::ScreenArea> kDesk = {{0, 24, 1024, 744}, {1024, 0, 1280, 1024}};
constexpr int kBar = 20;
constexpr int kWidth = 181;

TEST(ScreensTest, TitleBarMustMeetAScreenByAGrip) {
  struct Row {
    std::string name;
    int top, left;
    bool reachable;
  };
  const std::vector<Row> rows = {
      {"first-run place", 70, 10, true},
      {"on the second screen", 500, 2000, true},
      {"across the two screens", 100, 1000, true},
      {"far to the top-left", -5000, -5000, false},
      {"far to the bottom-right", 99999, 99999, false},
      {"bar hidden under the panel", 24, 100, false},
      {"one pixel of bar below the panel", 25, 100, true},
      {"bar below the last screen", 1024 + kBar, 1500, false},
      {"content starts at the bottom edge", 1024, 1500, true},
      {"left of every screen but a 31-pixel piece", 100, -kWidth + 31, false},
      {"left of every screen but a 32-pixel grip", 100, -kWidth + 32, true},
      {"right of every screen but a 32-pixel grip", 100, 1024 + 1280 - 32, true},
      {"right of every screen but a 31-pixel piece", 100, 1024 + 1280 - 31, false},
      {"32-bit extremes", INT_MIN, INT_MAX, false},
      {"32-bit extremes the other way", INT_MAX, INT_MIN, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::TitleBarReachable(row.top, row.left, kWidth, kBar, kDesk), row.reachable);
  }
}

TEST(ScreensTest, NarrowWindowNeedsItsWholeBarAndNoScreenReachesNothing) {
  EXPECT_TRUE(fw::TitleBarReachable(100, 1024 + 1280 - 20, 20, kBar, kDesk));
  EXPECT_FALSE(fw::TitleBarReachable(100, 1024 + 1280 - 19, 20, kBar, kDesk));
  EXPECT_FALSE(fw::TitleBarReachable(70, 10, kWidth, kBar, {}));
}

}  // namespace
