#pragma once

#include <memory>
#include <optional>
#include <string>

#include "FolderItem.h"

class QLockFile;

namespace fw {

// Keeps a folder for one process at a time through a lock file in it, taken
// without waiting and held until this object goes. Only a live holder keeps
// it: a lock file that no process holds (left by a crash, a power cut or a
// kill, whatever it holds) is taken over, whatever its age, unless it was
// written on another machine, which may still be running on a shared folder.
// An empty one made moments ago may be another copy's that has yet to lock
// it: it is looked at again for up to a few seconds first.
class FolderLock {
 public:
  enum class State {
    Held,                  // this object holds the lock
    HeldElsewhere,         // a running process on this machine holds it
    HeldOnAnotherMachine,  // written on another machine: OtherMachine()
    Failed                 // no lock file can be made there (no folder, no room,
                           // no right), or a stale one can't be removed
  };

  // Tries once to take the lock file; waits only for one in the making.
  explicit FolderLock(const FolderItem& lockFile);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State LockState() const { return state_; }
  // The machine that wrote the lock (HeldOnAnotherMachine): its host name,
  // or its machine id where the host name is this machine's or missing.
  const std::string& OtherMachine() const { return otherMachine_; }

  // The lock file that stands for `folder` on this machine, in the user's
  // runtime folder: <prefix>-<hash of the folder's canonical path>.lock, so
  // every path to one folder names the same file. It holds where the folder
  // itself can hold no lock file. nullopt without a runtime folder.
  static std::optional<FolderItem> OnThisMachine(const FolderItem& folder, const std::string& prefix);

 private:
  std::unique_ptr<QLockFile> lock_;
  State state_ = State::Failed;
  std::string otherMachine_;
};

}  // namespace fw
