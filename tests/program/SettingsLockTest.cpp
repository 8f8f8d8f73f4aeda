#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Application.h"
#include "FolderLock.h"
#include "Globals.h"
#include "ProgramFixture.h"
#include "Startup.h"
#include "Window1.h"

using testing_support::PreferencesPath;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;
using State = fw::FolderLock::State;

// Two copies on one settings folder each stored their own tables at the
// quit, so the copy that quit last lost the other's names. One copy owns the
// folder; a second one says so and ends without touching it.
class SettingsLockTest : public ProgramTest {
 protected:
  SettingsLockTest() { startInSetUp_ = false; }

  static fw::FolderItem LockFile() { return fw::FolderItem(PreferencesPath() + "/vantory.lock"); }

  // Every file of the settings folder with its bytes.
  static std::map<std::string, std::string> FolderContents() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(PreferencesPath()))
      files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
  }
};

TEST_F(SettingsLockTest, SecondCopyEndsWithoutAWindowOrAWrite) {
  WriteFile(PreferencesPath() + "/firstnames.txt", "Alice2\n");
  WriteFile(PreferencesPath() + "/lastnames.txt", "Smith\n");
  WriteFile(PreferencesPath() + "/vantory.txt", "#Window1Position 100,120\n#SavedNoNames 7\n");
  {
    // The first copy, still running.
    fw::FolderLock firstCopy(LockFile());
    ASSERT_EQ(firstCopy.LockState(), State::Held);
    const auto kept = FolderContents();

    EXPECT_FALSE(vantory::StartForTesting());
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{"Vantory is already running with these tables (" +
                                                           PreferencesPath() +
                                                           "). This copy will close without changing anything."});
    EXPECT_TRUE(fw::SharedWindows::Live().empty()) << "the second copy opened a window";
    EXPECT_EQ(fw::TheApplication(), nullptr);
    EXPECT_EQ(FolderContents(), kept);
  }

  // Once the first copy has quit, the next start runs on what it kept.
  dialogs().Messages.clear();
  Start();
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_EQ(fw::Shared<vantory::Window1>().Suggestions().Rows(), std::vector<std::string>{"Alice2"});
  EXPECT_EQ(vantory::NamesToPrint, 7);
}

TEST_F(SettingsLockTest, RunningCopyHoldsTheFolderUntilItHasQuit) {
  Start();
  EXPECT_EQ(fw::FolderLock(LockFile()).LockState(), State::HeldElsewhere);
  CloseMainWindow();  // stores the tables and the preferences
  EXPECT_EQ(fw::FolderLock(LockFile()).LockState(), State::HeldElsewhere) << "freed before the exit";
  vantory::ShutdownForTesting();
  started_ = false;
  EXPECT_FALSE(fs::exists(LockFile().Path()));
  EXPECT_EQ(fw::FolderLock(LockFile()).LockState(), State::Held);
}

}  // namespace
