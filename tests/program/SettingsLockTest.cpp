#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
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
  // The lock that stands for the settings folder on this machine.
  static fw::FolderItem LocalLockFile() {
    return *fw::FolderLock::OnThisMachine(fw::FolderItem(PreferencesPath()), "vantory");
  }
  static std::string AlreadyRunning() {
    return "Vantory is already running with these tables (" + PreferencesPath() +
           "). This copy will close without changing anything.";
  }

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

// A lock file left by a crash, a power cut or another user blocked every
// later start with a false "already running". No process holds it: the
// start takes it over without a word and runs on the stored tables.
TEST_F(SettingsLockTest, LeftoverLockIsTakenOverSilently) {
  WriteFile(PreferencesPath() + "/firstnames.txt", "Alice2\n");
  const struct {
    const char* name;
    void (*make)(const std::string& path);
  } leftovers[] = {
      {"empty", [](const std::string& p) { WriteFile(p, ""); }},
      {"garbage", [](const std::string& p) { WriteFile(p, "\x01\x02 not a lock"); }},
      {"folder", [](const std::string& p) { fs::create_directory(p); }},
      {"dead process of this machine",
       [](const std::string& p) {
         char host[256] = {};
         ::gethostname(host, sizeof host - 1);
         WriteFile(p, "999999999\nVantory\n" + std::string(host) + "\n");
       }},
  };
  for (const auto& leftover : leftovers) {
    SCOPED_TRACE(leftover.name);
    leftover.make(LockFile().Path());
    testing_support::SetFileAge(LockFile().Path(), std::chrono::hours(1));
    Start();
    EXPECT_TRUE(dialogs().Messages.empty());
    EXPECT_EQ(ReadFile(LockFile().Path()).substr(0, ReadFile(LockFile().Path()).find('\n')),
              std::to_string(::getpid()));
    EXPECT_EQ(fw::Shared<vantory::Window1>().Suggestions().Rows(), std::vector<std::string>{"Alice2"});
    vantory::ShutdownForTesting();
    started_ = false;
    EXPECT_FALSE(fs::exists(LockFile().Path()));
  }
}

// A home folder shared between machines: a lock written on another one may
// be live there. The user is told which machine and which file to remove
// once it runs no Vantory; this copy ends as a second copy does.
TEST_F(SettingsLockTest, AnotherMachinesLockIsNamedWithTheFileToRemove) {
  WriteFile(PreferencesPath() + "/firstnames.txt", "Alice2\n");
  WriteFile(LockFile().Path(), "4242\nVantory\nfar-away\n0123456789abcdef0123456789abcdef\nits-boot\n");
  const auto kept = FolderContents();
  const auto runtime = FolderListing(std::getenv("XDG_RUNTIME_DIR"));

  EXPECT_FALSE(vantory::StartForTesting());
  EXPECT_EQ(dialogs().Messages,
            std::vector<std::string>{"Vantory may be running with these tables (" + PreferencesPath() +
                                     ") on another machine, far-away. Once no Vantory runs there, remove the lock "
                                     "file " +
                                     LockFile().Path() +
                                     " and start again. This copy will close without changing anything."});
  EXPECT_TRUE(fw::SharedWindows::Live().empty()) << "the copy opened a window";
  EXPECT_EQ(FolderContents(), kept);
  EXPECT_EQ(FolderListing(std::getenv("XDG_RUNTIME_DIR")), runtime) << "this machine's lock was kept";

  // Once the user has removed it, the next start runs.
  fs::remove(LockFile().Path());
  dialogs().Messages.clear();
  Start();
  EXPECT_TRUE(dialogs().Messages.empty());
}

// Where the folder can hold no lock (read-only, its stores links into a
// writable folder), two copies both wrote and the first one's names were
// lost. This machine's lock keeps one copy on the folder, whichever of the
// two locks the running copy holds.
TEST_F(SettingsLockTest, OneCopyPerFolderOnThisMachineWhicheverLockItHolds) {
  const struct {
    const char* name;
    bool local, inFolder;
  } running[] = {{"this machine's lock only", true, false},
                 {"the folder's lock only", false, true},
                 {"both locks", true, true}};
  for (const auto& first : running) {
    SCOPED_TRACE(first.name);
    dialogs().Messages.clear();
    std::unique_ptr<fw::FolderLock> local, inFolder;
    if (first.local) local = std::make_unique<fw::FolderLock>(LocalLockFile());
    if (first.inFolder) inFolder = std::make_unique<fw::FolderLock>(LockFile());
    const auto runtime = FolderListing(std::getenv("XDG_RUNTIME_DIR"));
    EXPECT_FALSE(vantory::StartForTesting());
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{AlreadyRunning()});
    EXPECT_EQ(FolderListing(std::getenv("XDG_RUNTIME_DIR")), runtime) << "the refused copy left a lock";
  }
}

// A folder that can't hold the lock file is run without it, and this
// machine's lock still stands for it.
TEST_F(SettingsLockTest, FolderThatHoldsNoLockRunsOnThisMachinesLock) {
  // Nothing can remove or replace a folder with a file in it.
  WriteFile(LockFile().Path() + "/keep.txt", "mine\n");
  Start();
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_EQ(fw::FolderLock(LocalLockFile()).LockState(), State::HeldElsewhere);
  EXPECT_EQ(ReadFile(LockFile().Path() + "/keep.txt"), "mine\n");
}

}  // namespace
