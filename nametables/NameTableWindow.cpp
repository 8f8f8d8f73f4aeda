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

NameTableWindow::NameTableWindow(const NameTableKind& kind) : MenuBar1Window(kind.className), kind_(kind) {}

void NameTableWindow::Layout() {
  MenuBar(SharedMenuBar1());
  fw::WindowDesign design;
  design.Title = kind_.title;
  design.Width = 320;
  design.Height = 520;
  design.MinWidth = 320;
  design.MaxWidth = 320;
  design.MinHeight = 520;
  design.MaxHeight = 32000;
  design.Resizeable = true;
  design.LiveResize = true;
  design.CloseButton = true;
  design.Visible = false;
  design.MenuBarVisible = true;
  ApplyDesign(design);
}

void NameTableWindow::CreateControls() { CreateControls0(); }

namespace {

// The controls sit at absolute positions; all but the two lists keep their
// distance to the bottom edge, so a taller window gives the table the room.
void Place(fw::Control& c, int left, int top, int width, int height, int tabIndex, bool bold) {
  c.Bounds(left, top, width, height);
  c.Lock(true, false, true, true);
  c.TabIndex(tabIndex);
  c.TabStop(true);
  c.Bold(bold);
}

fw::PushButton& Button(fw::Window& w, const char* name, const char* caption, int left, int top,
                       int width, int tabIndex) {
  auto& b = w.AddControl<fw::PushButton>(name);
  b.TextUnit(0);
  Place(b, left, top, width, 20, tabIndex, true);
  b.Caption(caption);
  b.Default(false);
  b.Cancel(false);
  return b;
}

fw::Label& BoldLabel(fw::Window& w, const char* name, const char* text, int left, int top, int width,
                     int align, int tabIndex) {
  auto& l = w.AddControl<fw::Label>(name);
  l.TextUnit(0);
  Place(l, left, top, width, 20, tabIndex, true);
  l.Text(text);
  l.TextAlign(align);
  l.Multiline(false);
  return l;
}

}  // namespace

void NameTableWindow::CreateControls0() {
  const int s = kind_.shift;

  auto& table = AddControl<fw::Listbox>("Quillbank");
  table.TextUnit(0);
  table.Bounds(18, 16, 282, 274);
  table.Lock(true, true, true, true);
  table.TabIndex(0);
  table.ColumnCount(1);
  table.SelectionType(0);
  table.EnableDragReorder(true);
  table.OpenHandler = [this, &table] { Quillbank_Open(table); };

  BoldLabel(*this, "StaticText1", kind_.staticText1, kind_.staticText1Left, 297, kind_.staticText1Width, 0, 1);
  BoldLabel(*this, kind_.countLabel, "", kind_.countLeft, 297, 72, 0, 2);

  Button(*this, "DeleteWord", "Delete Name", 175 + s, 385 + s, 125, 3).Action =
      [this](fw::PushButton& b) { DeleteWord_Action(b); };
  Button(*this, "AddWord", "Add Name", 18 + s, 385 + s, 125, 4).Action =
      [this](fw::PushButton& b) { AddWord_Action(b); };

  auto& field = AddControl<fw::TextField>("NewWord");
  field.TextUnit(0);
  field.Bounds(18 + s, 341 + s, 282, 22);
  field.Lock(true, false, false, true);
  field.TabIndex(5);
  field.Border(true);
  field.TextChange = [this](fw::TextField& f) { NewWord_TextChange(f); };

  Button(*this, "AddFile", "Load File", 38 + s, 444 + s, 80, 6).Action =
      [this](fw::PushButton& b) { AddFile_Action(b); };

  auto& line = AddControl<fw::Separator>("Separator1");
  line.Bounds(22 + s, 417 + s, 271, 10);
  line.Lock(true, false, true, true);
  line.TabIndex(8);

  Button(*this, "SaveFile", "Save File", 200 + s, 444 + s, 80, 9).Action =
      [this](fw::PushButton& b) { SaveFile_Action(b); };
  Button(*this, "ClearTable", "Clear Table", 18 + s, 484 + s, 125, 10).Action =
      [this](fw::PushButton& b) { ClearTable_Action(b); };
  Button(*this, "UseDefaultList", "Use Default List", 175 + s, 484 + s, 125, 11).Action =
      [this](fw::PushButton& b) { UseDefaultList_Action(b); };

  auto& defaults = AddControl<fw::Listbox>("Quillbank2");
  defaults.TextUnit(0);
  defaults.Bounds(392, 14, 262, 178);
  defaults.Lock(true, true, false, false);
  defaults.TabIndex(12);
  defaults.ColumnCount(1);
  defaults.SelectionType(0);
  defaults.InitialValue(kind_.defaultList);
  defaults.CellClick = [this](fw::Listbox& l, int row, int column, int x, int y) {
    return Quillbank2_CellClick(l, row, column, x, y);
  };

  BoldLabel(*this, "StaticText2", "New Name", 18 + s, 320 + s, 262, 1, 13);
}

void NameTableWindow::Quillbank_Open(fw::Listbox&) {
  Quillbank().SelectionType(0);
  Quillbank().SortedColumn(0);
  Quillbank().ColumnSortDirection(0, 1);
}

void NameTableWindow::AddWord_Action(fw::PushButton&) {
  const std::string name = NewWord().Text();
  if (!name.empty()) {
    Quillbank().AddRow(name);
    Quillbank().Sort();
    Quillbank().Refresh();
    NewWord().Text("");
  }
  MakeACount();
}

void NameTableWindow::DeleteWord_Action(fw::PushButton&) {
  const int last = Quillbank().ListCount() - 1;
  for (int i = last; i >= 0; --i) {
    fw::BackgroundTask();
    if (!Quillbank().Selected(i)) continue;
    if (fw::MsgBox("Press OK to delete row - " + Quillbank().Cell(i, 0), 305) == 1) Quillbank().RemoveRow(i);
  }
  MakeACount();
}

void NameTableWindow::ClearTable_Action(fw::PushButton&) {
  if (fw::MsgBox("Last chance - I'm going to clear the table!", 305) == 1) {
    Quillbank().DeleteAllRows();
    MakeACount();
    Refresh(true);
  }
}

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
  CountLabel().Text(fw::Format(Quillbank().ListCount(), "###,###,###"));
}

fw::Listbox& NameTableWindow::MainWindowCopy() const {
  Window1& main = fw::Shared<Window1>();
  return kind_.firstNames ? main.Suggestions() : main.Suggestions2();
}

void NameTableWindow::Event_Open() {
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
    if (line.empty()) break;
    names.push_back(std::move(line));
  }
  return names;
}
}  // namespace

void NameTableWindow::getPlistDictionary() {
  const auto store = fw::SpecialFolder::Preferences().Child(kind_.storeFile);
  if (store && store->Exists()) {
    Quillbank().DeleteAllRows();
    auto reader = store->OpenAsTextFile();
    if (reader) Quillbank().SetRows(ReadNames(*reader));
    storeUnreadable_ = !reader || reader->Failed();
    if (storeUnreadable_) SayOnce(store->Path() + " can't be read; it is left as it is.");
  } else {
    UseDefaultList().Push();
    savePlistDictionary();
  }
  MakeACount();
  Refresh(true);
}

void NameTableWindow::savePlistDictionary() {
  const auto folder = UsablePreferencesFolder();
  const auto store = folder ? folder->Child(kind_.storeFile) : std::nullopt;
  const std::vector<std::string>& names = Quillbank().Rows();
  // A closing window's rows are not shown again: they move to the main
  // window's list instead of being copied, once a message (during which the
  // window still shows them) is gone.
  const bool closing = IsClosing();
  if (!closing) MainWindowCopy().SetRows(names);
  MakeACount();
  // A store that could not be read is left as it is; the user was told.
  if (store && !storeUnreadable_)
    SaveLines(*store, names.size(), [&names](std::size_t i) -> const std::string& { return names[i]; });
  if (closing) MainWindowCopy().SetRows(Quillbank().TakeRows());
}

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

void NameTableWindow::saveFileData() {
  fw::SaveAsDialog dialog;
  dialog.InitialDirectory = fw::SpecialFolder::Documents();
  dialog.SuggestedFileName = kind_.exportName;
  const auto file = dialog.ShowModal();
  if (!file) return;
  const std::vector<std::string>& names = Quillbank().Rows();
  SaveLines(*file, names.size(), [&names](std::size_t i) -> const std::string& { return names[i]; });
}

}  // namespace vantory
