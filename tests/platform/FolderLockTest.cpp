#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QSysInfo>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "FolderLock.h"
#include "TestFolders.h"

namespace fw {
void PrintTo(FolderLock::State state, std::ostream* os) {
  using enum FolderLock::State;
  *os << (state == Held                   ? "Held"
          : state == HeldElsewhere        ? "HeldElsewhere"
          : state == HeldOnAnotherMachine ? "HeldOnAnotherMachine"
                                          : "Failed");
}
}  // namespace fw

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using State = fw::FolderLock::State;
using testing_support::TestRoot;

std::string LockPath() { return TestRoot() + "/config/Vantory/vantory.lock"; }

// Runs `body` in another process, which ends only when killed (no clean-up
// of its own): in `body` or after it. Gives its id and the one character
// `body` reports to this process ('\0' when none came).
using Report = std::function<void(char)>;
struct AnotherProcess {
  pid_t pid = -1;
  char report = 0;
};
AnotherProcess StartAnotherProcess(const std::function<void(const Report&)>& body) {
  AnotherProcess started;
  int pipe[2];
  if (::pipe(pipe) != 0) return started;
  started.pid = ::fork();
  if (started.pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    body([&](char report) {
      if (::write(pipe[1], &report, 1) != 1) ::_exit(1);
    });
    while (true) ::pause();
  }
  ::close(pipe[1]);
  if (started.pid > 0 && ::read(pipe[0], &started.report, 1) != 1) started.report = 0;
  ::close(pipe[0]);
  return started;
}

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
    const auto [child, held] = StartAnotherProcess([&](const Report& report) {
      fw::FolderLock lock(file);
      report(lock.LockState() == State::Held ? 'y' : 'n');
      while (true) ::pause();
    });
    ASSERT_GT(child, 0);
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

// ---- What is in the way of the lock file --------------------------------
// A lock file that no process holds blocked every later start, whatever it
// held: empty after a power cut, garbled, a folder, a link, unreadable,
// another user's, one written before a reboot or naming a live process that
// holds nothing. Each is taken over; one that can't be removed is run
// without; only a live holder, or a lock of another machine (which may be
// live on a shared folder), refuses. An empty one made just now is waited
// for a while (it may be in the making), but not for ever.

// Judged as a user of no privileges, so that file modes count when the
// tests run as root; the id needs no account.
constexpr uid_t kUser = 54321;

std::string LockText(const std::string& pid, const std::string& host, const std::string& machineId,
                     const std::string& bootId) {
  return pid + "\nVantory\n" + host + "\n" + machineId + "\n" + bootId + "\n";
}
std::string OurHost() { return QSysInfo::machineHostName().toStdString(); }
std::string OurMachineId() { return QSysInfo::machineUniqueId().toStdString(); }
std::string OurBoot() { return QSysInfo::bootUniqueId().toStdString(); }
constexpr const char* kOtherMachineId = "0123456789abcdef0123456789abcdef";

// The id of a process that has ended (and has been collected).
std::string DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
}
// This test's own process: alive, and holding no lock on the file.
std::string LivePid() { return std::to_string(::getpid()); }
std::string ThisMachine(const std::string& pid) { return LockText(pid, OurHost(), OurMachineId(), OurBoot()); }

struct LockShape {
  const char* name;
  // Makes the entry at the lock file's path.
  void (*make)(const std::string& path);
  State expected;
  std::string machine = {};  // HeldOnAnotherMachine: the machine named
  mode_t lockMode = 0644;
  mode_t folderMode = 0755;
  bool held = false;         // a live process holds it while it is judged
  bool rootsLock = false;    // the lock belongs to another user (root)
  bool rootsFolder = false;  // and so does the folder
  // How long ago the entry was made: leftovers are older than a start.
  std::chrono::seconds age = 1h;
};

void Write(const std::string& path, const std::string& bytes) { testing_support::WriteFile(path, bytes); }

const LockShape kShapes[] = {
    {"EmptyAfterAPowerCut", [](const std::string& p) { Write(p, ""); }, State::Held},
    {"CutShort", [](const std::string& p) { Write(p, "12"); }, State::Held},
    {"Garbage", [](const std::string& p) { Write(p, std::string("\x7f\0\xff garbage\n\n\n\n", 13)); }, State::Held},
    {"EmptyFolder", [](const std::string& p) { fs::create_directory(p); }, State::Held},
    {"FolderWithAFileIsKept",
     [](const std::string& p) { Write(p + "/keep.txt", "mine\n"); }, State::Failed},
    {"DanglingLink", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, State::Held},
    {"LinkLoop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }, State::Held},
    // No copy makes a link: one to another folder's live lock says nothing
    // of this folder, and the lock it leads to stays as it is.
    {"LinkToAnotherFoldersLiveLock",
     [](const std::string& p) {
       Write(p + ".elsewhere", ThisMachine(LivePid()));
       fs::create_symlink(fs::path(p).filename().string() + ".elsewhere", p);
     },
     State::Held, {}, 0644, 0755, true},
    {"Fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, State::Held},
    {"Unreadable", [](const std::string& p) { Write(p, ThisMachine(DeadPid())); }, State::Held, {}, 0},
    {"DeadProcess", [](const std::string& p) { Write(p, ThisMachine(DeadPid())); }, State::Held},
    {"LiveProcessHoldingNothing", [](const std::string& p) { Write(p, ThisMachine(LivePid())); }, State::Held},
    {"EarlierBootLivePid",
     [](const std::string& p) { Write(p, LockText(LivePid(), OurHost(), OurMachineId(), "an-earlier-boot")); },
     State::Held},
    {"ThisMachineRenamed",
     [](const std::string& p) { Write(p, LockText(DeadPid(), "renamed-" + OurHost(), OurMachineId(), OurBoot())); },
     State::Held},
    {"AnotherMachine",
     [](const std::string& p) { Write(p, LockText(DeadPid(), "far-away", kOtherMachineId, "its-boot")); },
     State::HeldOnAnotherMachine, "far-away"},
    {"AnotherMachineOfOurHostName",
     [](const std::string& p) { Write(p, LockText(DeadPid(), OurHost(), kOtherMachineId, "its-boot")); },
     State::HeldOnAnotherMachine, std::string("machine id ") + kOtherMachineId},
    {"AnotherHostWithoutMachineId", [](const std::string& p) { Write(p, "4242\nVantory\nfar-away\n"); },
     State::HeldOnAnotherMachine, "far-away"},
    {"RootsInOurFolder", [](const std::string& p) { Write(p, ThisMachine(DeadPid())); }, State::Held, {}, 0644,
     0755, false, true},
    {"RootsInRootsFolder", [](const std::string& p) { Write(p, ThisMachine(DeadPid())); }, State::Failed, {}, 0644,
     0755, false, true, true},
    {"StaleInReadOnlyFolder", [](const std::string& p) { Write(p, ThisMachine(DeadPid())); }, State::Failed, {},
     0644, 0555},
    {"EmptyInReadOnlyFolder", [](const std::string& p) { Write(p, ""); }, State::Failed, {}, 0644, 0555},
    {"HeldByALiveProcess", [](const std::string& p) { Write(p, ThisMachine(LivePid())); }, State::HeldElsewhere, {},
     0644, 0755, true},
    {"HeldAndUnreadable", [](const std::string& p) { Write(p, ThisMachine(LivePid())); }, State::HeldElsewhere, {},
     0, 0755, true},
    {"HeldInAFolderMadeReadOnly", [](const std::string& p) { Write(p, ThisMachine(LivePid())); },
     State::HeldElsewhere, {}, 0644, 0555, true},
    {"HeldEmpty", [](const std::string& p) { Write(p, ""); }, State::HeldElsewhere, {}, 0644, 0755, true},
    // Left by a copy killed between making its lock file and locking it.
    {"EmptyJustMadeAndNeverLocked", [](const std::string& p) { Write(p, ""); }, State::Held, {}, 0644, 0755, false,
     false, false, 0s},
    // Written while the clock was ahead: no start waits until then.
    {"EmptyStampedAnHourAhead", [](const std::string& p) { Write(p, ""); }, State::Held, {}, 0644, 0755, false,
     false, false, -1h},
};

void PrintTo(const LockShape& shape, std::ostream* os) { *os << shape.name; }

// What an entry is, to tell whether it was left as it was.
std::string Snapshot(const std::string& path) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) return "nothing";
  std::string text = std::to_string(entry.st_ino) + " mode " + std::to_string(entry.st_mode) + " owner " +
                     std::to_string(entry.st_uid);
  if (S_ISLNK(entry.st_mode)) return text + " link to " + fs::read_symlink(path).string();
  if (S_ISDIR(entry.st_mode)) return text + " folder of " + std::to_string(std::distance(fs::directory_iterator(path), {}));
  if (S_ISREG(entry.st_mode) && ::access(path.c_str(), R_OK) == 0) return text + " " + testing_support::ReadFile(path);
  return text;
}

class LockShapeTest : public testing::TestWithParam<LockShape> {
 protected:
  void SetUp() override {
    asRoot_ = ::geteuid() == 0;
    if ((GetParam().rootsLock || GetParam().rootsFolder) && !asRoot_)
      GTEST_SKIP() << "needs root to make files of another user";
    fs::create_directories(Folder());
  }
  void TearDown() override {
    if (holder_ >= 0) ::close(holder_);
    // Lets the test's folders be removed.
    if (fs::exists(Folder())) fs::permissions(Folder(), fs::perms::owner_all);
  }

  static std::string Folder() { return fs::path(LockPath()).parent_path().string(); }

  // Shapes the entry; as root, gives it and the folder to the user who judges.
  void MakeShape() {
    const LockShape& shape = GetParam();
    shape.make(LockPath());
    testing_support::SetFileAge(LockPath(), shape.age);
    if (asRoot_ && !shape.rootsFolder) {
      ASSERT_EQ(::lchown(Folder().c_str(), kUser, kUser), 0);
    }
    if (asRoot_ && !shape.rootsLock) {
      for (const auto& entry : fs::recursive_directory_iterator(Folder()))
        ASSERT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0);
    }
    if (shape.held) {
      holder_ = ::open(LockPath().c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(holder_, 0);
      ASSERT_EQ(::flock(holder_, LOCK_EX | LOCK_NB), 0);
    }
    if (fs::is_regular_file(fs::symlink_status(LockPath()))) {
      ASSERT_EQ(::chmod(LockPath().c_str(), shape.lockMode), 0);
    }
    ASSERT_EQ(::chmod(Folder().c_str(), shape.folderMode), 0);
  }

  struct Outcome {
    State state = State::Failed;
    std::string machine;
    bool namesJudge = false;  // the lock file now names the judging process
  };
  // Another process (the user, when run as root) tries the lock and ends
  // without letting go of what it took, as a killed copy does.
  Outcome JudgeInAnotherProcess() {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      if (asRoot_ && (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
                      ::setresuid(kUser, kUser, kUser) != 0))
        ::_exit(2);
      // After the change of user, which clears it; and a try that hangs (on
      // a FIFO) ends as a failure.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::alarm(10);
      fw::FolderLock lock{fw::FolderItem(LockPath())};
      std::string report(1, static_cast<char>('0' + static_cast<int>(lock.LockState())));
      report += lock.LockState() == State::Held &&
                        testing_support::ReadFile(LockPath()).starts_with(std::to_string(::getpid()) + "\n")
                    ? 'y'
                    : 'n';
      report += lock.OtherMachine();
      if (::write(pipe[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) ::_exit(1);
      ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the judging process failed: " << status;
    Outcome outcome;
    if (report.size() < 2) return outcome;
    outcome.state = static_cast<State>(report[0] - '0');
    outcome.namesJudge = report[1] == 'y';
    outcome.machine = report.substr(2);
    return outcome;
  }

  bool asRoot_ = false;
  int holder_ = -1;
};

TEST_P(LockShapeTest, OnlyALiveOrForeignLockRefuses) {
  const LockShape& shape = GetParam();
  MakeShape();
  if (HasFatalFailure()) return;
  const std::string before = Snapshot(LockPath());
  const std::string elsewhere = Snapshot(LockPath() + ".elsewhere");
  const Outcome outcome = JudgeInAnotherProcess();
  EXPECT_EQ(Snapshot(LockPath() + ".elsewhere"), elsewhere) << "what a link led to was changed";
  EXPECT_EQ(outcome.state, shape.expected);
  EXPECT_EQ(outcome.machine, shape.machine);
  if (shape.expected == State::Held) {
    EXPECT_TRUE(outcome.namesJudge) << "taken, but the lock file does not name its new holder";
  } else {
    EXPECT_EQ(Snapshot(LockPath()), before) << "what was in the way was changed";
  }
  EXPECT_FALSE(fs::exists(LockPath() + ".gone")) << "a link's target was made";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LockShapeTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<LockShape>& info) { return std::string(info.param.name); });

// QLockFile makes its file, then locks it, then writes it. A copy that
// looked in between (the first one delayed) found an empty file that no
// process held, took it over, and both copies ran.
TEST(FolderLock, LockStillBeingMadeIsWaitedFor) {
  fs::create_directories(fs::path(LockPath()).parent_path());
  const auto [child, made] = StartAnotherProcess([](const Report& report) {
    const int fd = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    report(fd >= 0 ? 'y' : 'n');
    ::usleep(1'500'000);
    const std::string text = ThisMachine(LivePid());
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ::_exit(1);
  });
  ASSERT_GT(child, 0);
  EXPECT_EQ(made, 'y') << "the other process made no lock file";
  if (made == 'y') {
    EXPECT_EQ(fw::FolderLock(fw::FolderItem(LockPath())).LockState(), State::HeldElsewhere);
    EXPECT_EQ(testing_support::ReadFile(LockPath()), ThisMachine(std::to_string(child)))
        << "the other process's lock file was replaced";
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// The lock of this machine for a folder: every path to the folder names the
// same file, in the runtime folder; another folder names another.
TEST(FolderLock, OnThisMachineNamesTheFolderNotThePath) {
  const std::string folder = TestRoot() + "/config/Vantory";
  fs::create_directories(folder);
  fs::create_directory_symlink(folder, TestRoot() + "/linked");
  fs::create_directories(TestRoot() + "/other");

  const auto lock = fw::FolderLock::OnThisMachine(fw::FolderItem(folder), "vantory");
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->Parent().Path(), std::getenv("XDG_RUNTIME_DIR"));
  EXPECT_TRUE(lock->Name().starts_with("vantory-") && lock->Name().ends_with(".lock")) << lock->Name();
  EXPECT_EQ(fw::FolderLock::OnThisMachine(fw::FolderItem(TestRoot() + "/linked"), "vantory"), lock);
  EXPECT_EQ(fw::FolderLock::OnThisMachine(fw::FolderItem(TestRoot() + "/config/../config/Vantory/"), "vantory"),
            lock);
  EXPECT_NE(fw::FolderLock::OnThisMachine(fw::FolderItem(TestRoot() + "/other"), "vantory"), lock);
}

}  // namespace
