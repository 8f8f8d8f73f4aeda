#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FolderItem.h"

namespace vantory {

// Writes count lines, line(i) giving the i-th, to the file, which is replaced
// only once the whole is written. When that fails the user is told "Save
// unsuccessful!" and why, and the old file stays as it was. True when saved.
bool SaveLines(const fw::FolderItem& file, std::size_t count,
               const std::function<const std::string&(std::size_t)>& line);
// The same for lines already held, one a row.
bool SaveLines(const fw::FolderItem& file, const std::vector<std::string>& lines);

// What is known of a file that could not be replaced: enough to name the
// real cause (its folder, the file itself, a link) instead of the error of
// the step that failed.
struct FailedWrite {
  std::string path;    // the file as named
  std::string target;  // where it leads when it is a link, else path
  std::string folder;  // the folder that holds target
  bool folderExists = true;
  bool folderWriteable = true;
  bool targetExists = false;
  bool targetWriteable = true;
  std::string error;  // the writer's "path: reason"
};
FailedWrite LookAtFailedWrite(const fw::FolderItem& file, std::string error);
// "Save unsuccessful!", the cause in plain words, then notKept: what the
// user loses while it lasts.
std::string FailedWriteMessage(const FailedWrite& failure, const std::string& notKept);

// A write the program makes by itself (a table's store, the preferences):
// the same as SaveLines, but a failure is told once per file while it
// lasts, with the cause and notKept, not at every open and close; after a
// write of that file succeeds, its next failure is told again. True when
// saved.
bool StoreLines(const fw::FolderItem& file, const std::vector<std::string>& lines, const std::string& notKept);

// The same write, for a file whose loss is not worth a word (the window
// position and the count): a failure only keeps the old file. True when
// written.
bool WriteQuietly(const fw::FolderItem& file, const std::vector<std::string>& lines);

// Shows a message box with the text unless it was shown before in this run:
// a file that can't be used is said once, not at every open and close.
void SayOnce(const std::string& message);
// The same, but once for the key (what the message is about), whatever
// the text says this time.
void SayOnce(const std::string& key, const std::string& message);

// The preferences folder, or nothing when it is no folder (a plain file in
// its place, say); then the user is told once that settings can't be saved.
std::optional<fw::FolderItem> UsablePreferencesFolder();

}  // namespace vantory
