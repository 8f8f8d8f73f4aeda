#include "Saving.h"

#include "Dialogs.h"
#include "Globals.h"
#include "Runtime.h"
#include "TextStreams.h"

namespace vantory {

namespace {

// Writes the lines; the error ("path: reason") when that failed.
std::optional<std::string> WriteLines(const fw::FolderItem& file, std::size_t count,
                                      const std::function<const std::string&(std::size_t)>& line) {
  std::string error;
  auto writer = fw::TextOutputStream::Create(file, &error);
  if (!writer) return error;
  for (std::size_t i = 0; i < count; ++i) {
    fw::BackgroundTask();
    writer->WriteLine(line(i));
  }
  // A write that failed on the way must not pass for a saved file.
  if (writer->Close()) return std::nullopt;
  return writer->ErrorString();
}

const std::string kSaveUnsuccessful = "Save unsuccessful!\n\n";

}  // namespace

bool SaveLines(const fw::FolderItem& file, std::size_t count,
               const std::function<const std::string&(std::size_t)>& line) {
  const auto error = WriteLines(file, count, line);
  if (error) fw::MsgBox(kSaveUnsuccessful + *error);
  return !error;
}

bool SaveLines(const fw::FolderItem& file, const std::vector<std::string>& lines) {
  return SaveLines(file, lines.size(), [&lines](std::size_t i) -> const std::string& { return lines[i]; });
}

FailedWrite LookAtFailedWrite(const fw::FolderItem& file, std::string error) {
  const fw::FolderItem target = file.LinkTarget();
  const fw::FolderItem folder = target.Parent();
  FailedWrite failure{.path = file.Path(), .target = target.Path(), .folder = folder.Path(), .error = std::move(error)};
  failure.folderExists = folder.IsDirectory();
  failure.folderWriteable = failure.folderExists && folder.IsWriteable();
  failure.targetExists = target.Exists();
  failure.targetWriteable = !failure.targetExists || target.IsWriteable();
  return failure;
}

std::string FailedWriteMessage(const FailedWrite& failure, const std::string& notKept) {
  // The writer names the step that failed (making a temporary file in the
  // folder, say: "Permission denied" on the file); the user needs to know
  // what to put right.
  const bool link = failure.target != failure.path;
  const std::string linkTo = failure.path + " is a link to " + failure.target;
  std::string cause;
  if (!failure.folderExists) {
    cause = (link ? linkTo + ", but the" : "The") + std::string(" folder ") + failure.folder + " is not there.";
  } else if (failure.targetExists && !failure.targetWriteable) {
    cause = link ? linkTo + ", which is read-only." : "The file " + failure.path + " is read-only.";
  } else if (!failure.folderWriteable) {
    cause = "The folder " + failure.folder + " is read-only, so " + fw::FolderItem(failure.target).Name() +
            " can't be saved in it.";
  } else {
    cause = failure.error;
  }
  return kSaveUnsuccessful + cause + "\n\n" + notKept;
}

bool StoreLines(const fw::FolderItem& file, const std::vector<std::string>& lines, const std::string& notKept) {
  const auto error =
      WriteLines(file, lines.size(), [&lines](std::size_t i) -> const std::string& { return lines[i]; });
  // Said once while the failure lasts: once a write gets through again, the
  // next failure is news and is said again.
  const std::string key = "store " + file.Path();
  if (error) SayOnce(key, FailedWriteMessage(LookAtFailedWrite(file, *error), notKept));
  else MessagesShown.erase(key);
  return !error;
}

bool WriteQuietly(const fw::FolderItem& file, const std::vector<std::string>& lines) {
  return !WriteLines(file, lines.size(), [&lines](std::size_t i) -> const std::string& { return lines[i]; });
}

void SayOnce(const std::string& message) { SayOnce(message, message); }

void SayOnce(const std::string& key, const std::string& message) {
  if (MessagesShown.insert(key).second) fw::MsgBox(message);
}

std::optional<fw::FolderItem> UsablePreferencesFolder() {
  fw::FolderItem folder = fw::SpecialFolder::Preferences();
  if (folder.IsDirectory()) return folder;
  SayOnce("Settings can't be saved in " + folder.Path() + ": no folder can be made there.");
  return std::nullopt;
}

}  // namespace vantory
