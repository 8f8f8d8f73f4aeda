#pragma once

#include <memory>
#include <optional>
#include <string>

namespace fw {

class TextInputStream;
class TextOutputStream;

// A path to a file or folder, which may or may not exist.
class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  std::string Name() const;
  // The item of that name inside this folder (it need not exist); nullopt
  // when no such item can be formed (an empty name, ".", "..", or one
  // holding '/' or a NUL byte).
  std::optional<FolderItem> Child(const std::string& name) const;
  bool Exists() const;
  bool IsDirectory() const;
  // True when this process may write the file, or make and remove files in
  // the folder (file modes, a read-only file system).
  bool IsWriteable() const;
  // The folder that holds the item.
  FolderItem Parent() const;
  // Where a symbolic link leads, through every link on the way (the file a
  // writer replaces); the item itself when it is no link.
  FolderItem LinkTarget() const;
  // Removes the file; false when it could not be removed.
  bool Delete() const;
  // A writer on a new, empty file that replaces any file of that name when
  // it is closed; nullptr when it cannot be created.
  std::unique_ptr<TextOutputStream> CreateTextFile() const;
  // A line reader; nullptr when the file cannot be opened (error, when
  // given, then says why).
  std::unique_ptr<TextInputStream> OpenAsTextFile(std::string* error = nullptr) const;

  bool operator==(const FolderItem&) const = default;

 private:
  std::string path_;
};

namespace SpecialFolder {
// The per-user configuration folder of the program
// ($XDG_CONFIG_HOME/Vantory, else ~/.config/Vantory), created on first use.
// It is no folder when it can't be made (a plain file in its place).
FolderItem Preferences();
// The user's documents folder as the desktop names it (user-dirs.dirs, else
// ~/Documents), or the home folder when that is no folder.
FolderItem Documents();
}  // namespace SpecialFolder

}  // namespace fw
