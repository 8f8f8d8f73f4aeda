#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "NameTablesFixture.h"
#include "Runtime.h"
#include "SessionEnd.h"

using testing_support::FileExists;
using testing_support::PreferencesPath;
using testing_support::ReadFile;

namespace {

// Lets queued work run, a signal's byte reaching the program included,
// for about `milliseconds`; true as soon as done() is.
template <typename Done>
bool RunEventsUntil(Done done, int milliseconds = 2000) {
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    fw::ProcessPendingEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
bool QuitAsked() { return fw::QuitRequested(); }

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A logout, a shutdown or a closed terminal end the program by a signal or
// through the session manager; the names added since a table window opened
// were lost with it. Every end now takes the user's quit.
class SessionEndTest : public NameTablesTest {
 protected:
  static std::string PreferencesFile() { return PreferencesPath() + "/vantory.txt"; }
  // The first-name table shown, holding a name not yet stored.
  void ShowTableWithAnAddedName() {
    ASSERT_TRUE(Choose(Main(), "NamesShowFirstNames"));
    AddName(kFirstTable, "Zelda");
    ASSERT_EQ(StoreText(kFirstTable).find("Zelda"), std::string::npos);
    std::remove(PreferencesFile().c_str());
  }
  // What the user's quit leaves: the name stored, the preferences written,
  // the loop asked to end, no window left.
  void ExpectEndedAsTheQuit() {
    EXPECT_TRUE(fw::QuitRequested());
    EXPECT_NE(StoreText(kFirstTable).find("Zelda\n"), std::string::npos);
    ASSERT_TRUE(FileExists(PreferencesFile()));
    EXPECT_EQ(ReadFile(PreferencesFile()).rfind("#Window1Position ", 0), 0u);
    EXPECT_EQ(fw::SharedWindows::Find(vantory::Window1::kClassName), nullptr);
  }
};

class SignalEndTest : public SessionEndTest, public testing::WithParamInterface<int> {};

TEST_P(SignalEndTest, StoresTheOpenTableAsTheQuitDoes) {
  ShowTableWithAnAddedName();
  std::raise(GetParam());
  EXPECT_TRUE(RunEventsUntil(QuitAsked));
  ProcessEvents();
  ExpectEndedAsTheQuit();
  EXPECT_TRUE(dialogs().Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM ? "SIGTERM" : info.param == SIGHUP ? "SIGHUP" : "SIGINT";
                         });

// Delete Name's question is up when the signal comes: it counts as
// cancelled, so the name stays, and the quit waits until Delete Name has
// returned; a second signal meanwhile changes nothing.
TEST_F(SessionEndTest, DeleteNamesQuestionUpIsCancelledAndTheNameStored) {
  ShowTableWithAnAddedName();
  const auto rows = Rows(kFirstTable);
  Table(kFirstTable).Quillbank().ListIndex(
      static_cast<int>(std::find(rows.begin(), rows.end(), "Zelda") - rows.begin()));
  dialogs().AnswerMsgBox(static_cast<int>(fw::MsgBoxButton::OK));
  bool closedUnderTheQuestion = true;
  dialogs().OnQuestion = [&](const std::string&) {
    std::raise(SIGTERM);
    RunEventsUntil([] { return false; }, 50);
    std::raise(SIGHUP);
    RunEventsUntil([] { return false; }, 50);
    closedUnderTheQuestion = fw::SharedWindows::Find(vantory::Window1::kClassName) == nullptr ||
                             Live(kFirstTable) == nullptr || fw::QuitRequested();
  };
  fw::Dispatch([&] { Table(kFirstTable).DeleteWord().Push(); });
  EXPECT_FALSE(closedUnderTheQuestion);
  ASSERT_EQ(dialogs().Questions.size(), 1u);
  EXPECT_EQ(dialogs().Questions[0].Prompt, "Press OK to delete row - Zelda");
  EXPECT_TRUE(RunEventsUntil(QuitAsked));
  ProcessEvents();
  ExpectEndedAsTheQuit();
}

// A store that fails during the end is said on standard error: a message
// box would hold the end until someone answers, and nobody will.
TEST_F(SessionEndTest, AStoreFailingDuringTheEndIsLoggedNotShown) {
  ShowTableWithAnAddedName();
  // The store now leads into a folder that is not there.
  const std::string gone = testing_support::TestRoot() + "/gone/first.txt";
  std::filesystem::remove(StorePath(kFirstTable));
  std::filesystem::create_symlink(gone, StorePath(kFirstTable));
  testing::internal::CaptureStderr();
  std::raise(SIGTERM);
  EXPECT_TRUE(RunEventsUntil(QuitAsked));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(dialogs().Messages.empty()) << dialogs().Messages.front();
  EXPECT_NE(logged.find("Vantory: Save unsuccessful!\n\n" + StorePath(kFirstTable) + " is a link to " + gone),
            std::string::npos)
      << logged;
  EXPECT_TRUE(FileExists(PreferencesFile())) << "the failed store held up the rest of the quit";
}

// The session manager's request to save stores both tables and the
// preferences as the quit does, and every window stays open. The main
// window's lists stay as they were: an open table's edits reach them only
// when its window closes, so printing meanwhile draws from the table as it
// stood at its last close.
TEST_F(SessionEndTest, ASaveRequestStoresWithEveryWindowOpen) {
  const std::vector<std::string> mainCopyBefore = MainCopy(kFirstTable);
  ShowTableWithAnAddedName();
  fw::SessionEnd::RequestSave();
  EXPECT_NE(StoreText(kFirstTable).find("Zelda\n"), std::string::npos);
  EXPECT_TRUE(FileExists(PreferencesFile()));
  EXPECT_EQ(MainCopy(kFirstTable), mainCopyBefore);
  EXPECT_TRUE(Holds(Rows(kFirstTable), "Zelda"));
  ASSERT_NE(Live(kFirstTable), nullptr);
  EXPECT_TRUE(Live(kFirstTable)->Visible());
  EXPECT_NE(fw::SharedWindows::Find(vantory::Window1::kClassName), nullptr);
  EXPECT_FALSE(fw::QuitRequested());
  EXPECT_TRUE(dialogs().Messages.empty());
  // The user goes on: closing the table hands its rows over; a name added
  // after the save is kept by the quit.
  AddName(kFirstTable, "Zoltan");
  Table(kFirstTable).Close();
  EXPECT_TRUE(Holds(MainCopy(kFirstTable), "Zelda"));
  EXPECT_TRUE(Holds(MainCopy(kFirstTable), "Zoltan"));
  CloseMainWindow();
  EXPECT_NE(StoreText(kFirstTable).find("Zoltan\n"), std::string::npos);
}

}  // namespace
