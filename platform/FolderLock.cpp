#include "FolderLock.h"

#include <QLockFile>

#include "QtText.h"

namespace fw {

FolderLock::FolderLock(const FolderItem& lockFile) : lock_(std::make_unique<QLockFile>(PathToQt(lockFile.Path()))) {
  // Held for a whole run, so never stale by age: only a lock whose process
  // is gone is taken over (and Qt's own file lock on it keeps a live
  // holder's lock from being removed).
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0))
    state_ = State::Held;
  else
    state_ = lock_->error() == QLockFile::LockFailedError ? State::HeldElsewhere : State::Failed;
}

// QLockFile removes the file it holds as it goes.
FolderLock::~FolderLock() = default;

}  // namespace fw
