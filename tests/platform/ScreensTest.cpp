#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Screens.h"

namespace {

// Two screens side by side: 1024x768 on the left, 1280x1024 on the right.
const std::vector<fw::ScreenArea> kDesk = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
constexpr int kBar = 20;
constexpr int kWidth = 181;
constexpr int kHeight = 92;

// Only a window that would show nothing on any screen is moved: every other
// stored place, a corner or a partly hidden one included, is used as read.
TEST(ScreensTest, OnlyAWindowWhollyOutsideEveryScreenIsLost) {
  struct Row {
    std::string name;
    int top, left;
    bool onScreen;
  };
  const std::vector<Row> rows = {
      {"first-run place", 70, 10, true},
      {"top-left corner", 0, 0, true},
      {"a little off the top-left", -20, -5, true},
      {"on the second screen", 500, 2000, true},
      {"across the two screens", 100, 1000, true},
      {"below the first screen, beside the second's", 900, 500, false},
      {"far to the bottom-right", 5000, 5000, false},
      {"far to the top-left", -5000, -5000, false},
      {"only the bottom row above the screens", -kHeight + 1, 100, true},
      {"wholly above the screens", -kHeight, 100, false},
      {"title bar's last row on the bottom edge", 1024 + kBar - 1, 1500, true},
      {"title bar just below the last screen", 1024 + kBar, 1500, false},
      {"one column left of every screen", 100, -kWidth + 1, true},
      {"just left of every screen", 100, -kWidth, false},
      {"one column on the right edge", 100, 1024 + 1280 - 1, true},
      {"just right of every screen", 100, 1024 + 1280, false},
      {"32-bit extremes", INT_MIN, INT_MAX, false},
      {"32-bit extremes the other way", INT_MAX, INT_MIN, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::WindowMeetsAnArea(row.top, row.left, kWidth, kHeight, kBar, kDesk), row.onScreen);
  }
}

TEST(ScreensTest, NoScreenShowsNothing) {
  EXPECT_FALSE(fw::WindowMeetsAnArea(70, 10, kWidth, kHeight, kBar, {}));
}

}  // namespace
