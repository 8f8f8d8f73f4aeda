#pragma once

#include <optional>
#include <string>

#include "FolderItem.h"

namespace vantory {

// One directive of the preferences file: its text and its lower-cased name.
struct directiveClass {
  std::string text;
  std::string name;
};

// Reads "vantory.txt" from the preferences folder into Window1Top,
// Window1Left and SavedNamesCount (the main window's first-run place and
// 100 when it can't be read).
void LoadPreferences();
// Writes the main window's position and NamesToPrint to "vantory.txt".
void SavePreferences();
// Appends the file's directives to Directives; False when there is no file
// item or it cannot be opened.
bool ReadDirectiveFile(const std::optional<fw::FolderItem>& file);

}  // namespace vantory
