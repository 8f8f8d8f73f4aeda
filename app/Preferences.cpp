/*
 * Reads and writes the preferences file in the preferences folder. ReadDirectiveFile appends each
 * "#name text" line to Directives, after its empty entry 0. LoadPreferences then sets the window
 * position and the saved count from those entries, or uses first-run values when the file can't be
 * read. SavePreferences writes both values back and says nothing if that fails.
 */
#include "Preferences.h"

#include "Globals.h"
#include "Saving.h"
#include "SharedWindows.h"
#include "Text.h"
#include "TextStreams.h"
#include "Window1.h"

namespace vantory {
namespace {
const char* const kPreferencesFile = "vantory.txt";
}

bool ReadDirectiveFile(const std::optional<fw::FolderItem>& file) {
  if (!file) return false;
  auto reader = file->OpenAsTextFile();
  if (!reader) return false;
  while (true) {
    if (reader->IsEOF()) {
      reader->Close();
      return true;
    }
    const std::string line = reader->ReadLine();
    // Mid is 1-based: this takes the line's first character, which is empty for an empty line.
    const std::string first = fw::Mid(line, 1, 1);
    // Any line that is neither a directive nor a comment ends the file,
    // an empty line included.
    if (first != "#" && first != "'") {
      reader->Close();
      return true;
    }
    // A line starting with an apostrophe is a comment line: it is skipped and reading goes on.
    if (first == "'") continue;
    const int p = fw::InStr(line, " ");
    // A directive with no space is dropped. For "#Window1Position 120,45", p is 17, so the name is
    // Mid(line, 2, 15), lower-cased to "window1position", and the text is "120,45".
    if (p > 0) {
      Directives->push_back(directiveClass{fw::Mid(line, p + 1), fw::Lowercase(fw::Mid(line, 2, p - 2))});
    }
  }
}

void LoadPreferences() {
  const auto file = fw::SpecialFolder::Preferences().Child(kPreferencesFile);
  if (ReadDirectiveFile(file)) {
    int index = 0;
    // Index 0 is the empty entry, so the scan covers 1 to size-1, and with size 1 nothing runs. A
    // repeated directive is read again, so the later value wins.
    while (index < static_cast<int>(Directives->size()) - 1) {
      ++index;
      const directiveClass& entry = (*Directives)[static_cast<std::size_t>(index)];
      if (fw::EqualsCaseless(entry.name, "Window1Position")) {
        Window1Top = fw::ToInt32(fw::Val(fw::NthField(entry.text, ",", 1)));
        Window1Left = fw::ToInt32(fw::Val(fw::NthField(entry.text, ",", 2)));
      } else if (fw::EqualsCaseless(entry.name, "SavedNoNames")) {
        // A file that reads but has neither directive leaves these globals at their current
        // values.
        SavedNamesCount = fw::ToInt32(fw::Val(entry.text));
      }
    }
  } else {
    Window1Top = Window1::kFirstRunTop;
    Window1Left = Window1::kFirstRunLeft;
    SavedNamesCount = 100;
  }
}

void SavePreferences() {
  const fw::FolderItem folder = fw::SpecialFolder::Preferences();
  const auto file = folder.IsDirectory() ? folder.Child(kPreferencesFile) : std::nullopt;
  if (!file) return;
  // Nothing is said when this fails: the quit goes on, and the previous
  // run's file stays as it was.
  Window1& main = fw::Shared<Window1>();
  // NamesToPrint is stored as SavedNoNames. UpDownArrows1_Open reads it back as the starting count
  // on the next run.
  WriteQuietly(*file, {"#Window1Position " + fw::Str(main.Top()) + "," + fw::Str(main.Left()),
                       "#SavedNoNames " + fw::Str(NamesToPrint)});
}

}  // namespace vantory
