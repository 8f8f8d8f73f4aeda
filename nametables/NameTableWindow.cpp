/*
 * Implements the window shared by both name tables: its layout, the editing buttons, and moving
 * the table between its store file, text files and the main window. The build runs Layout and then
 * CreateControls, and each control is found again by name through the accessors. Event_Open clears
 * the table and reads it back from the preferences folder, or fills and stores the default list
 * when no store exists. Event_Close writes the store and hands the rows to the main window's list.
 * storeUnreadable_ and readRows_, set by the read, decide whether a later write may touch the
 * store. Every change to the table ends with MakeACount so the count label follows the row count.
 */
#include "NameTableWindow.h"

#include "Dialogs.h"
#include "FolderItem.h"
#include "MenuBar1.h"
#include "Runtime.h"
#include "Saving.h"
#include "SharedWindows.h"
#include "Text.h"
#include "TextStreams.h"
#include "Window1.h"

namespace vantory {

// Only a reference to the kind is kept, so it must outlive the window, as the static kinds in
// FirstNames.cpp and LastNames.cpp do.
NameTableWindow::NameTableWindow(const NameTableKind& kind) : MenuBar1Window(kind.className), kind_(kind) {}

void NameTableWindow::Layout() {
  MenuBar(SharedMenuBar1());
  // MinWidth and MaxWidth are both 320, so the user can change only the height, and MinHeight
  // keeps it at 520 or more.
  ApplyDesign({.Title = kind_.title, .Width = 320, .Height = 520, .MinWidth = 320, .MinHeight = 520,
               .MaxWidth = 320, .Visible = false, .Resizeable = true});
}

void NameTableWindow::CreateControls() { CreateControls0(); }

namespace {

// The controls sit at absolute positions; all below the table keep their
// distance to the bottom edge, so a taller window gives the table the room.
// The labels and buttons there show bold text.
fw::ControlDesign BelowTable(fw::ControlDesign d) {
  // Left stays locked by default, so with right and bottom locked the control stretches across
  // and, with top unlocked, moves down. For example, a window 100 taller puts such a button 100
  // lower.
  d.Bold = true;
  d.LockTop = false;
  d.LockRight = true;
  d.LockBottom = true;
  return d;
}

}  // namespace

void NameTableWindow::CreateControls0() {
  // s is added to both left and top of every control below the count row. For example, DeleteWord
  // sits at 175,385 in the first-name window and 177,387 in the last-name window.
  const int s = kind_.shift;

  // The table is locked on all four sides, so extra window height goes to it.
  auto& table = AddControl<fw::Listbox>("Quillbank",
                                        {.Left = 18, .Top = 16, .Width = 282, .Height = 274,
                                         .LockRight = true, .LockBottom = true, .TabIndex = 0},
                                        {.EnableDragReorder = true});
  table.OpenHandler = [this, &table] { Quillbank_Open(table); };

  AddControl<fw::Label>(
      "StaticText1",
      BelowTable({.Left = kind_.staticText1Left, .Top = 297, .Width = kind_.staticText1Width, .Height = 20,
                  .TabIndex = 1}),
      {.Text = kind_.staticText1});
  // The name comes from the kind, which is how CountLabel finds this label again.
  AddControl<fw::Label>(
      kind_.countLabel,
      BelowTable({.Left = kind_.countLeft, .Top = 297, .Width = 72, .Height = 20, .TabIndex = 2}));

  AddControl<fw::PushButton>(
      "DeleteWord", BelowTable({.Left = 175 + s, .Top = 385 + s, .Width = 125, .Height = 20, .TabIndex = 3}),
      {.Caption = "Delete Name"})
      .Action = [this](fw::PushButton& b) { DeleteWord_Action(b); };
  AddControl<fw::PushButton>(
      "AddWord", BelowTable({.Left = 18 + s, .Top = 385 + s, .Width = 125, .Height = 20, .TabIndex = 4}),
      {.Caption = "Add Name"})
      .Action = [this](fw::PushButton& b) { AddWord_Action(b); };

  // This field is not passed through BelowTable, so its text is not bold. Its own locks still move
  // it down with the bottom edge.
  AddControl<fw::TextField>("NewWord", {.Left = 18 + s, .Top = 341 + s, .Width = 282, .Height = 22,
                                        .LockTop = false, .LockBottom = true, .TabIndex = 5})
      .TextChange = [this](fw::TextField& f) { NewWord_TextChange(f); };

  AddControl<fw::PushButton>(
      "AddFile", BelowTable({.Left = 38 + s, .Top = 444 + s, .Width = 80, .Height = 20, .TabIndex = 6}),
      {.Caption = "Load File"})
      .Action = [this](fw::PushButton& b) { AddFile_Action(b); };

  AddControl<fw::Separator>("Separator1", {.Left = 22 + s, .Top = 417 + s, .Width = 271, .Height = 10,
                                           .LockTop = false, .LockRight = true, .LockBottom = true,
                                           .TabIndex = 8});

  AddControl<fw::PushButton>(
      "SaveFile", BelowTable({.Left = 200 + s, .Top = 444 + s, .Width = 80, .Height = 20, .TabIndex = 9}),
      {.Caption = "Save File"})
      .Action = [this](fw::PushButton& b) { SaveFile_Action(b); };
  AddControl<fw::PushButton>(
      "ClearTable", BelowTable({.Left = 18 + s, .Top = 484 + s, .Width = 125, .Height = 20, .TabIndex = 10}),
      {.Caption = "Clear Table"})
      .Action = [this](fw::PushButton& b) { ClearTable_Action(b); };
  AddControl<fw::PushButton>(
      "UseDefaultList",
      BelowTable({.Left = 175 + s, .Top = 484 + s, .Width = 125, .Height = 20, .TabIndex = 11}),
      {.Caption = "Use Default List"})
      .Action = [this](fw::PushButton& b) { UseDefaultList_Action(b); };

  // Left 392 lies beyond the 320-wide content area, so Control hides its widget and never lets it
  // take focus. It still holds the default list, which is read into rows through InitialValue.
  AddControl<fw::Listbox>("Quillbank2", {.Left = 392, .Top = 14, .Width = 262, .Height = 178, .TabIndex = 12},
                          {.InitialValue = kind_.defaultList})
      .CellClick = [this](fw::Listbox& l, int row, int column, int x, int y) {
    return Quillbank2_CellClick(l, row, column, x, y);
  };

  AddControl<fw::Label>(
      "StaticText2", BelowTable({.Left = 18 + s, .Top = 320 + s, .Width = 262, .Height = 20, .TabIndex = 13}),
      {.Text = "New Name", .TextAlign = fw::TextAlign::Center});
}

// Raised once after all controls exist. It sets single selection and an ascending sort on column
// 0, and the Sort calls in AddWord_Action and UseDefaultList_Action depend on that setting.
void NameTableWindow::Quillbank_Open(fw::Listbox&) {
  Quillbank().SelectionType(fw::SelectionType::Single);
  Quillbank().SortedColumn(0);
  Quillbank().ColumnSortDirection(0, fw::SortDirection::Ascending);
}

void NameTableWindow::AddWord_Action(fw::PushButton&) {
  const std::string name = NewWord().Text();
  // An empty field adds nothing and is not cleared, but the count is still refreshed.
  if (!name.empty()) {
    Quillbank().AddRow(name);
    Quillbank().Sort();
    Quillbank().Refresh();
    NewWord().Text("");
  }
  MakeACount();
}

namespace {

// OK and Cancel, the caution icon, Cancel the default button.
constexpr fw::MsgBoxStyle kConfirm =
    fw::MsgBoxStyle::OKCancel | fw::MsgBoxStyle::CautionIcon | fw::MsgBoxStyle::SecondButtonDefault;

}  // namespace

void NameTableWindow::DeleteWord_Action(fw::PushButton&) {
  const int last = Quillbank().ListCount() - 1;
  // Walks from the last row to the first so that RemoveRow never shifts a row not yet visited. For
  // example, with rows 2 and 5 selected, removing 5 leaves row 2 where it was. Each selected row
  // is confirmed on its own, and Cancel keeps that row.
  for (int i = last; i >= 0; --i) {
    fw::BackgroundTask();
    if (!Quillbank().Selected(i)) continue;
    if (fw::MsgBox("Press OK to delete row - " + Quillbank().Cell(i, 0), kConfirm) == fw::MsgBoxButton::OK)
      Quillbank().RemoveRow(i);
  }
  MakeACount();
}

void NameTableWindow::ClearTable_Action(fw::PushButton&) {
  // Cancel is the default button, so pressing Return keeps the table.
  if (fw::MsgBox("Last chance - I'm going to clear the table!", kConfirm) == fw::MsgBoxButton::OK) {
    Quillbank().DeleteAllRows();
    MakeACount();
    Refresh(true);
  }
}

// Asks for no confirmation: the table is replaced by every row of Quillbank2 and then sorted.
void NameTableWindow::UseDefaultList_Action(fw::PushButton&) {
  Quillbank().DeleteAllRows();
  for (int i = 0; i < Quillbank2().ListCount(); ++i) {
    fw::BackgroundTask();
    Quillbank().AddRow(Quillbank2().Cell(i, 0));
  }
  Quillbank().Sort();
  Quillbank().Refresh();
  MakeACount();
  Refresh(true);
}

// Typing makes Add Name the default button, and a click in Quillbank2 gives that role back to
// Delete Name.
void NameTableWindow::NewWord_TextChange(fw::TextField&) {
  DeleteWord().Default(false);
  AddWord().Default(true);
}

void NameTableWindow::AddFile_Action(fw::PushButton&) { getNewFileData(); }
void NameTableWindow::SaveFile_Action(fw::PushButton&) { saveFileData(); }

bool NameTableWindow::Quillbank2_CellClick(fw::Listbox&, int, int, int, int) {
  AddWord().Default(false);
  DeleteWord().Default(true);
  return false;
}

void NameTableWindow::MakeACount() {
  // Groups thousands. For example, 1234 rows show as "1,234".
  CountLabel().Text(fw::Format(Quillbank().ListCount(), "###,###,###"));
}

fw::Listbox& NameTableWindow::MainWindowCopy() const {
  Window1& main = fw::Shared<Window1>();
  // firstNames picks which of the main window's two lists receives this table.
  return kind_.firstNames ? main.Suggestions() : main.Suggestions2();
}

void NameTableWindow::Event_Open() {
  // Clearing first means only the store or the default list ends up in the table.
  Quillbank().DeleteAllRows();
  getPlistDictionary();
}

void NameTableWindow::Event_Close() { savePlistDictionary(); }

namespace {
// Lines up to the first empty one; that one, or the end, ends the table.
std::vector<std::string> ReadNames(fw::TextInputStream& reader) {
  std::vector<std::string> names;
  while (true) {
    std::string line = reader.ReadLine();
    // A blank line in the middle ends the table there, and later lines are never read.
    if (line.empty()) break;
    names.push_back(std::move(line));
  }
  return names;
}
}  // namespace

void NameTableWindow::getPlistDictionary() {
  const auto store = fw::SpecialFolder::Preferences().Child(kind_.storeFile);
  // With no store file, the default list is pushed into the table and stored at once. That also
  // copies it to the main window's list.
  if (store && store->Exists()) {
    Quillbank().DeleteAllRows();
    std::string why;
    auto reader = store->OpenAsTextFile(&why);
    if (reader) Quillbank().SetRows(ReadNames(*reader));
    if (reader && reader->Failed()) why = reader->ErrorString();
    // Set by a failed open or a failed read. Any rows read before the failure stay in the table.
    storeUnreadable_ = !reader || reader->Failed();
    // Cleared so that rows kept from an earlier unreadable read cannot be compared against a store
    // that is now readable.
    readRows_.clear();
    if (storeUnreadable_) {
      readRows_ = Quillbank().Rows();
      // This key differs from the "edits " key used in StoreRows, so the read message and the
      // edits message are separate.
      SayOnce("read " + store->Path(), store->Path() + " can't be read (" + why + "); it is left as it is.");
    }
  } else {
    UseDefaultList().Push();
    savePlistDictionary();
  }
  MakeACount();
  Refresh(true);
}

// Used at close, so the rows also reach the main window.
void NameTableWindow::savePlistDictionary() { StoreRows(true); }

void NameTableWindow::StoreForSession() { StoreRows(false); }

void NameTableWindow::StoreRows(bool toMainWindow) {
  // When no preferences folder can be used, store is empty, nothing is written and no message is
  // given.
  const auto folder = UsablePreferencesFolder();
  const auto store = folder ? folder->Child(kind_.storeFile) : std::nullopt;
  const std::vector<std::string>& names = Quillbank().Rows();
  // A closing window's rows are not shown again: they move to the main
  // window's list instead of being copied, once a message (during which the
  // window still shows them) is gone.
  const bool closing = IsClosing();
  if (toMainWindow && !closing) MainWindowCopy().SetRows(names);
  MakeACount();
  const std::string changes = std::string("Changes made in the ") + kind_.title + " window";
  // A missing store counts as readable here, so the first write creates it. When the store is
  // unreadable, a warning appears only if the rows differ from readRows_.
  if (store && !storeUnreadable_) {
    // Said once while it lasts: a later close may store, but what an
    // earlier one dropped is gone, since the window reads its store again
    // as it opens.
    StoreLines(*store, names, changes + " are not stored while this lasts, and are gone when it next opens.");
  } else if (store && names != readRows_) {
    // A store that could not be read is left as it is; the user was told
    // at the read, but not that the edits go too.
    SayOnce("edits " + store->Path(),
            changes + " won't be kept: " + store->Path() + " can't be read, so it is left as it is.");
  }
  // Taking the rows at the very end keeps them on show in the closing window while either message
  // is up.
  if (toMainWindow && closing) MainWindowCopy().SetRows(Quillbank().TakeRows());
}

// Cancel leaves the table unchanged, while picking a file that does not exist empties it. A loaded
// file replaces the table rather than adding to it.
void NameTableWindow::getNewFileData() {
  fw::OpenDialog dialog;
  dialog.InitialDirectory = fw::SpecialFolder::Documents();
  dialog.Title = "Select a Text file";
  if (const auto file = dialog.ShowModal()) {
    if (!file->Exists()) {
      Quillbank().DeleteAllRows();
    } else {
      // Read the whole file before touching the table: a file that can't
      // be read leaves the table as it was.
      auto reader = file->OpenAsTextFile();
      std::vector<std::string> names;
      if (reader) names = ReadNames(*reader);
      if (!reader || reader->Failed()) fw::MsgBox("Load unsuccessful!");
      else Quillbank().SetRows(std::move(names));
    }
  }
  MakeACount();
}

// Exports to a file of the user's choice whatever the store's state, since storeUnreadable_
// protects only the store file.
void NameTableWindow::saveFileData() {
  fw::SaveAsDialog dialog;
  dialog.InitialDirectory = fw::SpecialFolder::Documents();
  dialog.SuggestedFileName = kind_.exportName;
  const auto file = dialog.ShowModal();
  if (!file) return;
  SaveLines(*file, Quillbank().Rows());
}

}  // namespace vantory
