#pragma once

#include <memory>

#include "FolderItem.h"

class QLockFile;

namespace fw {

// Keeps a folder for one process at a time through a lock file in it, taken
// without waiting and held until this object goes. A lock left by a process
// that crashed or was killed blocks nobody: its process is gone, so the next
// one takes the lock over.
class FolderLock {
 public:
  enum class State {
    Held,           // this object holds the lock
    HeldElsewhere,  // another running process holds it
    Failed          // no lock file can be made there (no folder, no room, no right)
  };

  // Tries once to take the lock file.
  explicit FolderLock(const FolderItem& lockFile);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State LockState() const { return state_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  State state_ = State::Failed;
};

}  // namespace fw
