#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderLock.h"
#include "TestFolders.h"

namespace fw {
void PrintTo(FolderLock::State state, std::ostream* os) {
  using enum FolderLock::State;
  *os << (state == Held ? "Held" : state == HeldElsewhere ? "HeldElsewhere" : "Failed");
}
}  // namespace fw

namespace {

namespace fs = std::filesystem;
using State = fw::FolderLock::State;
using testing_support::TestRoot;

std::string LockPath() { return TestRoot() + "/config/Vantory/vantory.lock"; }

TEST(FolderLock, SecondHolderIsRefusedUntilTheFirstGoes) {
  fs::create_directories(fs::path(LockPath()).parent_path());
  const fw::FolderItem file(LockPath());
  {
    fw::FolderLock first(file);
    EXPECT_EQ(first.LockState(), State::Held);
    EXPECT_TRUE(fs::exists(LockPath()));
    EXPECT_EQ(fw::FolderLock(file).LockState(), State::HeldElsewhere);
    EXPECT_EQ(fw::FolderLock(file).LockState(), State::HeldElsewhere) << "a refused try must not free it";
  }
  EXPECT_FALSE(fs::exists(LockPath())) << "the lock file outlived its holder";
  fw::FolderLock next(file);
  EXPECT_EQ(next.LockState(), State::Held);
}

// Another process holds the lock for as long as it lives; once it is
// killed (no clean-up of its own), the lock it left is taken over, whether
// its parent has collected it yet or not.
TEST(FolderLock, KilledHolderBlocksNoLaterStart) {
  fs::create_directories(fs::path(LockPath()).parent_path());
  const fw::FolderItem file(LockPath());
  for (const bool reaped : {false, true}) {
    SCOPED_TRACE(reaped ? "reaped" : "not yet reaped");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      fw::FolderLock lock(file);
      const char held = lock.LockState() == State::Held ? 'y' : 'n';
      if (::write(pipe[1], &held, 1) != 1) ::_exit(1);
      while (true) ::pause();
    }
    ::close(pipe[1]);
    char held = 0;
    EXPECT_EQ(::read(pipe[0], &held, 1), 1);
    ::close(pipe[0]);
    EXPECT_EQ(held, 'y') << "the other process did not get the lock";
    EXPECT_EQ(fw::FolderLock(file).LockState(), State::HeldElsewhere) << "held by a live process";

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    siginfo_t info{};
    // Wait for its end; without WNOWAIT that also collects it.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | (reaped ? 0 : WNOWAIT)), 0);
    EXPECT_TRUE(fs::exists(LockPath())) << "the killed process removed its lock file";
    {
      fw::FolderLock after(file);
      EXPECT_EQ(after.LockState(), State::Held);
    }
    if (!reaped) ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(fs::exists(LockPath()));
  }
}

TEST(FolderLock, NoLockFileCanBeMadeIsNoHolder) {
  testing_support::WriteFile(TestRoot() + "/plain", "not a folder\n");
  EXPECT_EQ(fw::FolderLock(fw::FolderItem(TestRoot() + "/plain/vantory.lock")).LockState(), State::Failed);
  EXPECT_EQ(testing_support::ReadFile(TestRoot() + "/plain"), "not a folder\n");

  // A full disk: the lock file can't be written whole, and none is left.
  fs::create_directories(fs::path(LockPath()).parent_path());
  {
    testing_support::FileSizeLimit full(4);
    EXPECT_EQ(fw::FolderLock(fw::FolderItem(LockPath())).LockState(), State::Failed);
  }
  EXPECT_FALSE(fs::exists(LockPath()));
}

}  // namespace
