/*
 * Checks that the About box and the self-test window, both opened from the main window's menu,
 * show the app's long version string exactly as it was set. It also checks that each window is one
 * shared instance whose version label is filled when it opens and filled again only after it has
 * been closed. For the About box it checks the link buttons and the Return and Escape keys, and
 * for the self-test window it checks placement at the main window's corner. The fixture sets the
 * version through the app and reads the labels by choosing the menu items.
 */
#include <string>
#include <vector>

#include "AboutBox.h"
#include "App.h"
#include "MakerAddresses.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "Window1.h"
#include "selfTest.h"

namespace {

using vantory::AboutBox;
using vantory::selfTest;

// Fixture whose helpers open each window through the main window's menu, the way a user would.
class AboutSelfTestTest : public ProgramTest {
 protected:
  fw::Window& Main() { return fw::Shared<vantory::Window1>(); }

  template <typename T>
  static std::vector<T*> LiveOf() {
    std::vector<T*> found;
    for (fw::Window* w : fw::SharedWindows::Live())
      if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
    return found;
  }

  static void SetLongVersion(const std::string& version) {
    // Only the last argument varies, while the numbers and the "1.0.0" short string stay fixed, so
    // a label that matches the row must be reading this string.
    vantory::TheApp().SetVersion(1, 0, 0, "1.0.0", version);
  }

  // The version label of the window that the menu item opens.
  template <typename T>
  std::string VersionShown();
};

template <>
std::string AboutSelfTestTest::VersionShown<AboutBox>() {
  // EXPECT rather than ASSERT, because this helper returns a value; if the choice fails, the label
  // is still read.
  EXPECT_TRUE(Choose(Main(), "HelpAbout"));
  return fw::Shared<AboutBox>().StaticText4().Text();
}

template <>
std::string AboutSelfTestTest::VersionShown<selfTest>() {
  EXPECT_TRUE(Choose(Main(), "CheckforUpdateCheckNow"));
  return fw::Shared<selfTest>().StaticText2().Text();
}

TEST_F(AboutSelfTestTest, VersionLabelsShowTheLongVersionAsItIs) {
  struct Row {
    const char* name;
    const char* version;
  };
  // The empty row checks that an empty version is shown as empty, with no default put in its
  // place.
  const Row rows[] = {
      {"plain", "1.0.0"},
      {"empty stays empty", ""},
      {"with words", "2.3.4 beta (build 7)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetLongVersion(row.version);
    EXPECT_EQ(VersionShown<AboutBox>(), row.version);
    EXPECT_EQ(VersionShown<selfTest>(), row.version);
    // Closing both windows makes the next row's menu choices create new windows that read the new
    // version; an open window keeps its old label, as the next test shows.
    fw::Shared<AboutBox>().Close();
    fw::Shared<selfTest>().Close();
  }
}

TEST_F(AboutSelfTestTest, OneAboutBoxFilledOnceAndAgainAfterClose) {
  SetLongVersion("1.0.0");
  ASSERT_TRUE(Choose(Main(), "HelpAbout"));
  SetLongVersion("9.9.9");
  // Choosing the item while the box is open reuses that box and leaves its label at "1.0.0".
  ASSERT_TRUE(Choose(Main(), "HelpAbout"));
  auto boxes = LiveOf<AboutBox>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->Visible());
  EXPECT_EQ(boxes[0]->Title(), "About...");
  EXPECT_EQ(boxes[0]->StaticText4().Text(), "1.0.0");

  boxes[0]->Close();
  EXPECT_TRUE(LiveOf<AboutBox>().empty());
  // After a close, the next choice makes a new box that reads the current "9.9.9".
  EXPECT_EQ(VersionShown<AboutBox>(), "9.9.9");
  EXPECT_EQ(LiveOf<AboutBox>().size(), 1u);
}

TEST_F(AboutSelfTestTest, LinkButtonsHandTheSameLinkEachTimeAndKeepTheBoxOpen) {
  ASSERT_TRUE(Choose(Main(), "HelpAbout"));
  AboutBox& box = fw::Shared<AboutBox>();
  box.PushButton1().Push();
  box.PushButton1().Push();
  box.PushButton2().Push();
  box.PushButton2().Push();
  // PushButton1 is expected to hand a mailto link and PushButton2 an http link, both built from
  // the maker constants.
  const std::string mail = std::string("mailto:") + vantory::kMakerEmailAddress;
  const std::string web = std::string("http://") + vantory::kMakerHost;
  // Each push records one URL, in push order, so two pushes of each button give four entries.
  EXPECT_EQ(dialogs().URLs, (std::vector<std::string>{mail, mail, web, web}));
  EXPECT_EQ(LiveOf<AboutBox>(), std::vector<AboutBox*>{&box});
  EXPECT_FALSE(box.IsClosed());
}

TEST_F(AboutSelfTestTest, ReturnAndEscapePressNoButtonInTheAboutBox) {
  ASSERT_TRUE(Choose(Main(), "HelpAbout"));
  // Neither key presses a link button: no URL is recorded and the box stays open.
  fw::Shared<AboutBox>().PressDefaultButton();
  fw::Shared<AboutBox>().PressCancelButton();
  EXPECT_TRUE(dialogs().URLs.empty());
  EXPECT_EQ(LiveOf<AboutBox>().size(), 1u);
}

TEST_F(AboutSelfTestTest, CheckNowPlacesOneSelfTestWindowAtTheMainWindowsCorner) {
  SetLongVersion("1.0.0");
  // The self-test window is expected to open with the same top and left as the main window, here
  // 210 and 160.
  Main().Top(210);
  Main().Left(160);
  ASSERT_TRUE(Choose(Main(), "CheckforUpdateCheckNow"));
  selfTest& window = fw::Shared<selfTest>();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Title(), "Self Test");
  EXPECT_EQ(window.Top(), 210);
  EXPECT_EQ(window.Left(), 160);

  // The user moves both; Check Now brings the same window back to the corner.
  window.Top(400);
  window.Left(420);
  Main().Top(120);
  Main().Left(90);
  SetLongVersion("9.9.9");
  // The second Check Now moves the same window back to the main window's new corner, 120 and 90,
  // but leaves its version label at "1.0.0".
  ASSERT_TRUE(Choose(Main(), "CheckforUpdateCheckNow"));
  EXPECT_EQ(LiveOf<selfTest>(), std::vector<selfTest*>{&window});
  EXPECT_EQ(window.Top(), 120);
  EXPECT_EQ(window.Left(), 90);
  EXPECT_EQ(window.StaticText2().Text(), "1.0.0");

  window.Close();
  EXPECT_TRUE(LiveOf<selfTest>().empty());
  EXPECT_EQ(VersionShown<selfTest>(), "9.9.9");
  // A window created after the close is also placed at the main window's current top.
  EXPECT_EQ(fw::Shared<selfTest>().Top(), 120);
}

}  // namespace
