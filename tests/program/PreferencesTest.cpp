#include <gtest/gtest.h>

#include <filesystem>

#include "Globals.h"
#include "Preferences.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "Window1.h"

using testing_support::PreferencesPath;
using testing_support::ReadFile;
using testing_support::WriteFile;
using vantory::Window1;

namespace {

class PreferencesTest : public ProgramTest {
 protected:
  PreferencesTest() { startInSetUp_ = false; }
  void StartWith(const std::string& contents) {
    WriteFile(PreferencesPath() + "/vantory.txt", contents);
    Start();
  }
  Window1& main() { return fw::Shared<Window1>(); }
};

struct PrefCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  int top, left, count;
};

const PrefCase kCases[] = {
    {"no_file_gives_defaults", nullptr, 70, 10, 100},
    {"empty_file_gives_zeros", "", 0, 0, 0},
    {"both_directives", "#Window1Position 120,40\n#SavedNoNames 7\n", 120, 40, 7},
    {"lower_case_key", "#window1position 120,40\n", 120, 40, 0},
    {"no_comma_leaves_left_zero", "#Window1Position 70\n#SavedNoNames 5\n", 70, 0, 5},
    {"directive_without_space_skipped", "#SavedNoNames\n#Window1Position 3,4\n", 3, 4, 0},
    {"space_and_nothing_is_zero", "#SavedNoNames \n#Window1Position 3,4\n", 3, 4, 0},
    {"space_after_hash_sets_nothing", "# SavedNoNames 9\n#Window1Position 3,4\n", 3, 4, 0},
    {"comment_line_skipped", "#Window1Position 3,4\n'a comment\n#SavedNoNames 9\n", 3, 4, 9},
    {"empty_line_stops_reading", "#Window1Position 3,4\n\n#SavedNoNames 9\n", 3, 4, 0},
    {"other_line_stops_reading", "#Window1Position 3,4\nx\n#SavedNoNames 9\n", 3, 4, 0},
    {"later_directive_wins", "#SavedNoNames 9\n#SavedNoNames 12\n", 0, 0, 12},
    {"negatives_applied_as_read", "#Window1Position -20,-5\n#SavedNoNames -3\n", -20, -5, -3},
    {"crlf_line_ends", "#Window1Position 3,4\r\n#SavedNoNames 9\r\n", 3, 4, 9},
    {"unknown_directive_ignored", "#Colour blue\n#SavedNoNames 9\n", 0, 0, 9},
    {"beyond_32_bits_clamps", "#SavedNoNames 99999999999\n#Window1Position -99999999999,5\n",
     INT32_MIN, 5, INT32_MAX},
};

}  // namespace

TEST_F(PreferencesTest, ReadsEveryCase) {
  for (const PrefCase& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.file != nullptr) WriteFile(PreferencesPath() + "/vantory.txt", c.file);
    Start();
    EXPECT_EQ(vantory::Window1Top, c.top);
    EXPECT_EQ(vantory::Window1Left, c.left);
    EXPECT_EQ(vantory::SavedNamesCount, c.count);
    EXPECT_EQ(vantory::NamesToPrint, c.count);
    EXPECT_EQ(main().MyNoNames().Text(), std::to_string(c.count));
    // The desktop keeps a window's frame on the screen; the values above
    // are what the program asked for.
    if (c.top >= 10 && c.left >= 10 && c.top < 100000) {
      EXPECT_EQ(main().Top(), c.top);
      EXPECT_EQ(main().Left(), c.left);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(PreferencesTest, DirectivesKeepAnEmptyFirstEntryAndFileOrder) {
  StartWith("#SavedNoNames 9\n#Other some text here\n");
  ASSERT_EQ(vantory::Directives->size(), 3u);
  EXPECT_EQ((*vantory::Directives)[0].name, "");
  EXPECT_EQ((*vantory::Directives)[1].name, "savednonames");
  EXPECT_EQ((*vantory::Directives)[2].name, "other");
  EXPECT_EQ((*vantory::Directives)[2].text, "some text here");
}

TEST_F(PreferencesTest, QuitWritesPositionAndCountThatTheNextRunReads) {
  Start();
  main().Top(200);
  main().Left(150);
  main().UpDownArrows1().ClickUp();
  CloseMainWindow();
  EXPECT_EQ(ReadFile(PreferencesPath() + "/vantory.txt"), "#Window1Position 200,150\n#SavedNoNames 101\n");
  TearDown();
  SetUp();
  Start();
  EXPECT_EQ(main().Top(), 200);
  EXPECT_EQ(main().Left(), 150);
  EXPECT_EQ(main().MyNoNames().Text(), "101");
}

// A stored place wholly outside every screen opens the window at the
// first-run place; the values read stay as they were, and the next quit
// stores where the window really is. Any other place, a corner or one a
// little off the screen, is applied as read, and so is an empty file's 0,0.
TEST_F(PreferencesTest, OnlyAPositionOffEveryScreenOpensAtTheFirstRunPlace) {
  struct Row {
    std::string name;
    std::string file;
    int top, left;  // as read
    int shownTop, shownLeft;
  };
  const std::vector<Row> rows = {
      {"on screen", "#Window1Position 200,150\n#SavedNoNames 9\n", 200, 150, 200, 150},
      {"top-left corner", "#Window1Position 0,0\n#SavedNoNames 9\n", 0, 0, 0, 0},
      {"empty file", "", 0, 0, 0, 0},
      {"a little off the top-left", "#Window1Position -20,-5\n#SavedNoNames 9\n", -20, -5, -20, -5},
      {"far to the top-left", "#Window1Position -5000,-5000\n#SavedNoNames 9\n", -5000, -5000, 70, 10},
      {"far to the bottom-right", "#Window1Position 5000,5000\n#SavedNoNames 9\n", 5000, 5000, 70, 10},
  };
  // The offscreen desktop, like a window manager, keeps the frame it puts
  // around a window on the screen: a window asked for at a corner may sit
  // that frame's width (2 pixels) further in.
  constexpr int kFrame = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartWith(row.file);
    EXPECT_EQ(vantory::Window1Top, row.top);
    EXPECT_EQ(vantory::Window1Left, row.left);
    const int top = main().Top(), left = main().Left();
    EXPECT_NEAR(top, row.shownTop, kFrame);
    EXPECT_NEAR(left, row.shownLeft, kFrame);
    CloseMainWindow();
    EXPECT_EQ(ReadFile(PreferencesPath() + "/vantory.txt"),
              "#Window1Position " + std::to_string(top) + "," + std::to_string(left) + "\n#SavedNoNames " +
                  std::to_string(vantory::SavedNamesCount) + "\n");
    TearDown();
    SetUp();
  }
}

TEST_F(PreferencesTest, FirstRunCreatesTheFileWithDefaults) {
  Start();
  CloseMainWindow();
  EXPECT_EQ(ReadFile(PreferencesPath() + "/vantory.txt"), "#Window1Position 70,10\n#SavedNoNames 100\n");
}

TEST_F(PreferencesTest, FailedWriteKeepsThePreviousFile) {
  StartWith("#Window1Position 3,4\n#SavedNoNames 9\n");
  // A folder where the temporary file would go makes the write fail.
  const std::string prefs = PreferencesPath();
  std::filesystem::rename(prefs + "/vantory.txt", prefs + "/kept.txt");
  std::filesystem::create_directories(prefs + "/vantory.txt/blocker");
  main().UpDownArrows1().ClickUp();
  CloseMainWindow();
  EXPECT_TRUE(std::filesystem::is_directory(prefs + "/vantory.txt"));
  EXPECT_EQ(ReadFile(prefs + "/kept.txt"), "#Window1Position 3,4\n#SavedNoNames 9\n");
}
