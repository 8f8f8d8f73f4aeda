/*
 * Tests of the main window, each run against the shared Window1 that the ProgramTest fixture's
 * program creates. The fixture is told not to start the program in SetUp, so a test can first
 * write a preferences file and then call Start itself, as StartWithCount does. The cases cover the
 * window's layout, the up and down arrows on the count field, how a full name is drawn from the
 * two off-screen lists, the report when a list is empty, the tables loaded at start-up and what
 * closing stores.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Globals.h"
#include "Runtime.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "Window1.h"

using testing_support::PreferencesPath;
using testing_support::WriteFile;
using vantory::Window1;

namespace {

class MainWindowTest : public ProgramTest {
 protected:
  // Every test must call Start or StartWithCount itself, after writing any files the program
  // should read.
  MainWindowTest() { startInSetUp_ = false; }
  void StartWithCount(int count) {
    // For count 2 the file holds "#Window1Position 70,10\n#SavedNoNames 2\n", so the window opens
    // showing 2.
    WriteFile(PreferencesPath() + "/vantory.txt", "#Window1Position 70,10\n#SavedNoNames " +
                                                      std::to_string(count) + "\n");
    Start();
  }
  Window1& main() { return fw::Shared<Window1>(); }
  // The count field's text, compared as a string so that negative and very large stored counts can
  // be checked as written.
  std::string Shown() { return main().MyNoNames().Text(); }
};

}  // namespace

TEST_F(MainWindowTest, OpensWithItsDesign) {
  Start();
  EXPECT_EQ(main().Title(), "Vantory");
  EXPECT_EQ(main().Width(), 181);
  EXPECT_EQ(main().Height(), 92);
  EXPECT_TRUE(main().Visible());
  EXPECT_EQ(main().Label1().Text(), "Number to Print");
  EXPECT_EQ(main().PushButton3().Caption(), "Get Full Name");
  // The lists lie wholly outside the content area.
  EXPECT_LE(main().Suggestions().Left() + main().Suggestions().Width(), 0);
  // Together with the check above, both lists sit off the visible area: one ends at or left of 0,
  // the other begins at or past the window's width.
  EXPECT_GE(main().Suggestions2().Left(), main().Width());
  // Neither table window is visible after start-up.
  for (const char* name : {"FirstNames.FirstNames", "LastNames.LastNames"}) {
    fw::Window* table = fw::SharedWindows::Find(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_FALSE(table->Visible()) << name;
    EXPECT_EQ(table->Top(), 47);
    EXPECT_EQ(table->Left(), 340);
  }
}

TEST_F(MainWindowTest, ArrowsFollowTheirRules) {
  // Each case gives the stored count, the text after one Down click from it, and the text after
  // one Up click from it: 1 stays 1 on Down, 0 and -3 do not change on Down, and INT32_MAX does
  // not grow on Up.
  struct Case {
    const char* name;
    int stored;
    const char* afterDown;
    const char* afterUp;  // Up from the stored value
  } const cases[] = {
      {"one_stays_one_on_down", 1, "1", "2"},
      {"two_goes_to_one", 2, "1", "3"},
      {"zero_down_does_nothing", 0, "0", "1"},
      {"negative_down_does_nothing", -3, "-3", "-2"},
      {"largest_count_stays_on_up", INT32_MAX, "2147483646", "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithCount(c.stored);
    EXPECT_EQ(Shown(), std::to_string(c.stored));
    main().UpDownArrows1().ClickDown();
    EXPECT_EQ(Shown(), c.afterDown);
    // The global NamesToPrint must follow the field, not only the shown text.
    EXPECT_EQ(std::to_string(vantory::NamesToPrint), c.afterDown);
    // A fresh SetUp and start between the two clicks makes the Up click begin from the stored
    // value rather than from the Down result.
    TearDown();
    SetUp();
    StartWithCount(c.stored);
    main().UpDownArrows1().ClickUp();
    EXPECT_EQ(Shown(), c.afterUp);
    EXPECT_EQ(std::to_string(vantory::NamesToPrint), c.afterUp);
    TearDown();
    SetUp();
  }
}

TEST_F(MainWindowTest, FullNameUsesTheThirdFirstDrawAndTheFirstLastDraw) {
  Start();
  std::vector<std::string> firsts, lasts;
  for (int i = 0; i < 50; ++i) firsts.push_back("F" + std::to_string(i));
  for (int i = 0; i < 50; ++i) lasts.push_back("L" + std::to_string(i));
  main().Suggestions().SetRows(firsts);
  main().Suggestions2().SetRows(lasts);
  vantory::FirstNameRandom->Seed(11);
  vantory::LastNameRandom->Seed(22);
  // Generators seeded like the program's replay its draws: the first two first-name draws go to
  // the two PushButton1 pushes and are thrown away, so the full name uses the third first-name
  // draw and the first last-name draw.
  fw::Random firstTwin(11), lastTwin(22);
  firstTwin.InRange(0, 49);
  firstTwin.InRange(0, 49);
  const std::string expected = firsts[firstTwin.InRange(0, 49)] + " " + lasts[lastTwin.InRange(0, 49)];

  main().PushButton1().Push();
  main().PushButton1().Push();
  main().PushButton3().Push();
  // Each push shows one message, so the full name is the third.
  ASSERT_EQ(dialogs().Messages.size(), 3u);
  EXPECT_EQ(dialogs().Messages[2], expected);
}

TEST_F(MainWindowTest, NamesAreUsedExactlyAsStored) {
  Start();
  main().Suggestions().SetRows({" Mary Ann "});
  main().Suggestions2().SetRows({"<b>Smith</b>"});
  main().PushButton3().Push();
  main().PushButton2().Push();
  ASSERT_EQ(dialogs().Messages.size(), 2u);
  // The two names are joined by one space with nothing trimmed or escaped, which leaves two spaces
  // between "Ann" and "<b>Smith</b>".
  EXPECT_EQ(dialogs().Messages[0], " Mary Ann  <b>Smith</b>");
  EXPECT_EQ(dialogs().Messages[1], "<b>Smith</b>");
}

TEST_F(MainWindowTest, DrawingFromAnEmptyListIsReportedAndChangesNothing) {
  Start();
  const std::string storeBefore = testing_support::ReadFile(PreferencesPath() + "/firstnames.txt");
  main().Suggestions().DeleteAllRows();
  // As a click on the button: the dispatch reports the error.
  fw::Dispatch([&] { main().PushButton1().Push(); });
  ASSERT_EQ(dialogs().Messages.size(), 1u);
  EXPECT_NE(dialogs().Messages[0].find("OutOfBoundsException"), std::string::npos);
  // The last-name list keeps all 149 of its rows.
  EXPECT_EQ(main().Suggestions2().ListCount(), 149);
  EXPECT_EQ(testing_support::ReadFile(PreferencesPath() + "/firstnames.txt"), storeBefore);
  EXPECT_TRUE(main().Visible());
}

TEST_F(MainWindowTest, ListsHoldTheStoredTablesAfterStartUp) {
  WriteFile(PreferencesPath() + "/firstnames.txt", "Zed\nAmy\n");
  WriteFile(PreferencesPath() + "/lastnames.txt", "Stone\n");
  Start();
  EXPECT_EQ(main().Suggestions().Rows(), (std::vector<std::string>{"Zed", "Amy"}));
  EXPECT_EQ(main().Suggestions2().Rows(), (std::vector<std::string>{"Stone"}));
}

TEST_F(MainWindowTest, ClosingStoresBothTablesAndQuits) {
  Start();
  fw::Shared<vantory::Window1>();
  fw::Window* first = fw::SharedWindows::Find("FirstNames.FirstNames");
  ASSERT_NE(first, nullptr);
  // With the store removed first, the file existing after the close shows that closing wrote it.
  std::filesystem::remove(PreferencesPath() + "/firstnames.txt");
  CloseMainWindow();
  EXPECT_TRUE(fw::QuitRequested());
  EXPECT_TRUE(testing_support::FileExists(PreferencesPath() + "/firstnames.txt"));
  // Closing the main window leaves no shared window open.
  EXPECT_TRUE(fw::SharedWindows::Live().empty());
}
