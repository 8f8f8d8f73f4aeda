#include "Saving.h"

#include "Dialogs.h"
#include "Globals.h"
#include "Runtime.h"
#include "TextStreams.h"

namespace vantory {

bool SaveLines(const fw::FolderItem& file, std::size_t count,
               const std::function<const std::string&(std::size_t)>& line) {
  std::string error;
  auto writer = fw::TextOutputStream::Create(file, &error);
  if (writer) {
    for (std::size_t i = 0; i < count; ++i) {
      fw::BackgroundTask();
      writer->WriteLine(line(i));
    }
    // A write that failed on the way must not pass for a saved file.
    if (writer->Close()) return true;
    error = writer->ErrorString();
  }
  fw::MsgBox("Save unsuccessful!\n\n" + error);
  return false;
}

bool SaveLines(const fw::FolderItem& file, const std::vector<std::string>& lines) {
  return SaveLines(file, lines.size(), [&lines](std::size_t i) -> const std::string& { return lines[i]; });
}

void SayOnce(const std::string& message) {
  if (MessagesShown.insert(message).second) fw::MsgBox(message);
}

std::optional<fw::FolderItem> UsablePreferencesFolder() {
  fw::FolderItem folder = fw::SpecialFolder::Preferences();
  if (folder.IsDirectory()) return folder;
  SayOnce("Settings can't be saved in " + folder.Path() + ": no folder can be made there.");
  return std::nullopt;
}

}  // namespace vantory
