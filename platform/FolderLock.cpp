#include "FolderLock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "QtText.h"

namespace fw {

namespace {

using namespace std::chrono_literals;

// QLockFile makes its file, then locks it, then writes it. An empty file
// that no process holds may be another copy's between the first and the
// second step: one made less than this long ago is looked at again every
// kLookAgain, and so is one stamped ahead of the clock, but no lock waits
// longer than this in all.
constexpr auto kMaking = 3s;
constexpr auto kLookAgain = 50ms;

// What is found where the lock file is to be made.
struct Finding {
  enum class Kind {
    Nothing,         // no entry there (or none this process can see)
    Live,            // a process holds it
    Stale,           // no process holds it, and it is this machine's
    AnotherMachine,  // written on another machine
  } kind = Kind::Nothing;
  // The entry itself (a link is judged by what it leads to, but removed as
  // the link), so that one put in its place meanwhile is not removed.
  dev_t device = 0;
  ino_t inode = 0;
  std::string machine;
  // Stale and an empty file: when it was made (last changed).
  std::optional<std::chrono::system_clock::time_point> emptySince;
};

// Whether the kernel's list of file locks shows one on the file: for a
// file this process can't open. Held or waited for, by any process.
bool ListedAsLocked(const struct stat& file) {
  char id[64];
  std::snprintf(id, sizeof id, "%02x:%02x:%llu", ::major(file.st_dev), ::minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  std::ifstream locks("/proc/locks");
  std::string word;
  while (locks >> word)
    if (word == id) return true;
  return false;
}

// QLockFile holds flock(LOCK_EX) on its file from just after making it until
// it removes it. A shared try on a descriptor of our own fails exactly while
// some process (this one included) holds it, and takes nothing from it.
bool HeldByAProcess(int fd, const struct stat& file) {
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK || ListedAsLocked(file);
}

// The machine that wrote a lock file when it is not this one. QLockFile
// writes a line each: the process id, the application's name, the host
// name, the machine id and the boot id (the last two since Qt 5.10). The
// machine id decides, as it survives a new host name and a reboot; the host
// name only where either side has none. Anything else (empty, cut short,
// garbage) is no other machine's.
std::optional<std::string> OtherMachineIn(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(bytes.substr(start, end - start));
  if (lines.size() < 3 || lines[0].empty() || lines[0].find_first_not_of("0123456789") != std::string::npos ||
      lines[0].find_first_not_of('0') == std::string::npos)
    return std::nullopt;
  const std::string& host = lines[2];
  const std::string machineId = lines.size() > 3 ? lines[3] : std::string();
  const std::string ourHost = FromQt(QSysInfo::machineHostName());
  const std::string ourId = QSysInfo::machineUniqueId().toStdString();
  const bool other = !machineId.empty() && !ourId.empty() ? machineId != ourId : !host.empty() && host != ourHost;
  if (!other) return std::nullopt;
  if (!host.empty() && host != ourHost) return host;
  return "machine id " + machineId;
}

Finding Judge(const std::string& path) {
  Finding found;
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) return found;
  found.device = entry.st_dev;
  found.inode = entry.st_ino;
  // No copy makes a link: a lock is created where nothing stands, links
  // included. Whatever a link leads to (another folder's live lock, say)
  // says nothing of this folder; removing the link leaves that alone.
  if (S_ISLNK(entry.st_mode)) {
    found.kind = Finding::Kind::Stale;
    return found;
  }

  bool held = false;
  std::string bytes;
  // Its size is taken before the look for a holder: QLockFile writes only
  // once it holds the file, so one empty then and held by nobody after may
  // be in the making still.
  struct stat file {};
  // Non-blocking: a FIFO in its place must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::fstat(fd, &file);
    held = HeldByAProcess(fd, file);
    if (S_ISREG(file.st_mode)) {
      // A lock file is a few short lines; more says nothing more.
      char buffer[4096];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) bytes.assign(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
  } else {
    // No right to read it.
    held = ::stat(path.c_str(), &file) == 0 && ListedAsLocked(file);
  }

  if (auto machine = OtherMachineIn(bytes)) {
    found.kind = Finding::Kind::AnotherMachine;
    found.machine = std::move(*machine);
  } else {
    found.kind = held ? Finding::Kind::Live : Finding::Kind::Stale;
    if (!held && S_ISREG(file.st_mode) && file.st_size == 0) {
      const auto since = std::chrono::seconds(file.st_mtim.tv_sec) + std::chrono::nanoseconds(file.st_mtim.tv_nsec);
      found.emptySince = std::chrono::system_clock::time_point(
          std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
    }
  }
  return found;
}

// Judges the entry, waiting while it may be a lock in the making (see
// kMaking): until a process holds it, it is gone or filled, or it is old
// enough to be a leftover, but not past `waitUntil`.
Finding JudgeOnceMade(const std::string& path, std::chrono::steady_clock::time_point waitUntil) {
  while (true) {
    Finding found = Judge(path);
    if (!found.emptySince || std::chrono::system_clock::now() - *found.emptySince >= kMaking ||
        std::chrono::steady_clock::now() >= waitUntil)
      return found;
    std::this_thread::sleep_for(kLookAgain);
  }
}

// Removes the stale entry judged, unless another has taken its place
// meanwhile. False when it stays: a folder this process may not change, a
// folder with something in it.
bool RemoveStale(const std::string& path, const Finding& stale) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0 || entry.st_dev != stale.device || entry.st_ino != stale.inode)
    return true;
  if ((S_ISDIR(entry.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0) return true;
  return errno == ENOENT;
}

}  // namespace

FolderLock::FolderLock(const FolderItem& lockFile) : lock_(std::make_unique<QLockFile>(PathToQt(lockFile.Path()))) {
  // Held for a whole run, so never stale by age. What is in the way is
  // judged here first: Qt's own judging goes by the host name alone and
  // takes an empty, unreadable or garbled file for a live one.
  lock_->setStaleLockTime(0);
  const std::string& path = lockFile.Path();
  const auto waitUntil = std::chrono::steady_clock::now() + kMaking;
  // Another copy starting at the same time may make or remove the file
  // between two looks: then look again, a few times.
  for (int round = 0; round < 4; ++round) {
    const Finding found = JudgeOnceMade(path, waitUntil);
    switch (found.kind) {
      case Finding::Kind::Live:
        state_ = State::HeldElsewhere;
        return;
      case Finding::Kind::AnotherMachine:
        state_ = State::HeldOnAnotherMachine;
        otherMachine_ = found.machine;
        return;
      case Finding::Kind::Stale:
        if (!RemoveStale(path, found)) {
          state_ = State::Failed;
          return;
        }
        break;
      case Finding::Kind::Nothing:
        break;
    }
    if (lock_->tryLock(0)) {
      state_ = State::Held;
      return;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
      state_ = State::Failed;
      return;
    }
  }
  state_ = State::Failed;
}

// QLockFile removes the file it holds as it goes.
FolderLock::~FolderLock() = default;

std::optional<FolderItem> FolderLock::OnThisMachine(const FolderItem& folder, const std::string& prefix) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) return std::nullopt;
  const QFileInfo info(PathToQt(folder.Path()));
  const QString canonical = info.canonicalFilePath();
  const QByteArray key = QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
  const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
  return FolderItem(PathFromQt(runtime) + "/" + prefix + "-" + hash.toStdString() + ".lock");
}

}  // namespace fw
