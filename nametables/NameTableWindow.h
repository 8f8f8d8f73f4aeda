#pragma once

#include <string>
#include <vector>

#include "Label.h"
#include "Listbox.h"
#include "PushButton.h"
#include "Separator.h"
#include "TextField.h"
#include "MenuBar1Window.h"

namespace vantory {

// What tells the first-name window from the last-name window; everything
// else about the two is the same.
struct NameTableKind {
  const char* className;
  const char* title;
  const char* staticText1;   // "Number of First Names:"
  int staticText1Left;
  int staticText1Width;
  const char* countLabel;    // NumFirstNames / NumLastNames
  int countLeft;
  int shift;                 // the controls below the count row sit this much right and lower
  const char* defaultList;   // carriage-return separated
  const char* storeFile;     // in the preferences folder
  const char* exportName;    // proposed by Save File
  bool firstNames;           // copies into Suggestions, else Suggestions2
};

// A name-table window: the table in the list Quillbank, editing buttons,
// Load File and Save File, and the hidden default list Quillbank2. The table
// is read from its store file when the window is built and written back, and
// copied into the main window's list, when it closes.
class NameTableWindow : public MenuBar1Window {
 public:
  explicit NameTableWindow(const NameTableKind& kind);

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  fw::Listbox& Quillbank() const { return ControlNamed<fw::Listbox>("Quillbank"); }
  fw::Label& StaticText1() const { return ControlNamed<fw::Label>("StaticText1"); }
  fw::Label& CountLabel() const { return ControlNamed<fw::Label>(kind_.countLabel); }
  fw::PushButton& DeleteWord() const { return ControlNamed<fw::PushButton>("DeleteWord"); }
  fw::PushButton& AddWord() const { return ControlNamed<fw::PushButton>("AddWord"); }
  fw::TextField& NewWord() const { return ControlNamed<fw::TextField>("NewWord"); }
  fw::PushButton& AddFile() const { return ControlNamed<fw::PushButton>("AddFile"); }
  fw::Separator& Separator1() const { return ControlNamed<fw::Separator>("Separator1"); }
  fw::PushButton& SaveFile() const { return ControlNamed<fw::PushButton>("SaveFile"); }
  fw::PushButton& ClearTable() const { return ControlNamed<fw::PushButton>("ClearTable"); }
  fw::PushButton& UseDefaultList() const { return ControlNamed<fw::PushButton>("UseDefaultList"); }
  fw::Listbox& Quillbank2() const { return ControlNamed<fw::Listbox>("Quillbank2"); }
  fw::Label& StaticText2() const { return ControlNamed<fw::Label>("StaticText2"); }

  void Quillbank_Open(fw::Listbox& list);
  void DeleteWord_Action(fw::PushButton& button);
  void AddWord_Action(fw::PushButton& button);
  void NewWord_TextChange(fw::TextField& field);
  void AddFile_Action(fw::PushButton& button);
  void SaveFile_Action(fw::PushButton& button);
  void ClearTable_Action(fw::PushButton& button);
  void UseDefaultList_Action(fw::PushButton& button);
  bool Quillbank2_CellClick(fw::Listbox& list, int row, int column, int x, int y);


  void Event_Open() override;
  void Event_Close() override;
  void getPlistDictionary();
  void savePlistDictionary();
  // The session manager's save: the store only. The main window's list
  // takes the table's edits only when its window closes.
  void StoreForSession();
  void getNewFileData();
  void saveFileData();
  void MakeACount();

  const NameTableKind& Kind() const { return kind_; }

 private:
  // Writes the store (telling a failure) and, when toMainWindow, the main
  // window's list.
  void StoreRows(bool toMainWindow);
  // The list of the main window that receives this table.
  fw::Listbox& MainWindowCopy() const;

  const NameTableKind& kind_;
  // Set when the store file exists but could not be read whole: writing the
  // table back would replace the stored names with what little was read, so
  // this window leaves the store file alone.
  bool storeUnreadable_ = false;
  // What was read of such a store, to tell whether the user changed the
  // table (and is to be told that the changes won't be kept).
  std::vector<std::string> readRows_;
};


}  // namespace vantory
