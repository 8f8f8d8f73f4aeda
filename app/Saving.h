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

// Shows a message box with the text unless it was shown before in this run:
// a file that can't be used is said once, not at every open and close.
void SayOnce(const std::string& message);

// The preferences folder, or nothing when it is no folder (a plain file in
// its place, say); then the user is told once that settings can't be saved.
std::optional<fw::FolderItem> UsablePreferencesFolder();

}  // namespace vantory
