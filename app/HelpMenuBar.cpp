/*
 * Builds the help window's bar: a File menu holding Print Help, and an Edit menu with undo,
 * clipboard, delete and select-all items split by two separators. SharedHelpMenuBar builds it on
 * the first call and returns the same object afterwards.
 */
#include "HelpMenuBar.h"

#include "Globals.h"
#include "MenuBuilding.h"

namespace vantory {

void HelpMenuBar::Untitled0() {
  AddMenuNode(*this, "", "FileMenu", "&File");
  AddMenuNode(*this, "FileMenu", "FilePrintHelp", "Print Help");
}

void HelpMenuBar::Untitled1() {
  AddMenuNode(*this, "", "EditMenu", "&Edit");
  AddMenuNode(*this, "EditMenu", "EditUndo", "&Undo", "Cmd+Z");
  // Each separator gets its own name, UntitledMenu1 here and UntitledMenu0 below.
  AddMenuNode(*this, "EditMenu", "UntitledMenu1", "-");
  AddMenuNode(*this, "EditMenu", "EditCut", "Cu&t", "Cmd+X");
  AddMenuNode(*this, "EditMenu", "EditCopy", "&Copy", "Cmd+C");
  AddMenuNode(*this, "EditMenu", "EditPaste", "&Paste", "Cmd+V");
  AddMenuNode(*this, "EditMenu", "EditClear", "&Delete");
  AddMenuNode(*this, "EditMenu", "UntitledMenu0", "-");
  AddMenuNode(*this, "EditMenu", "EditSelectAll", "Select &All", "Cmd+A");
}

void HelpMenuBar::Constructor() {
  Untitled0();
  Untitled1();
}

std::shared_ptr<HelpMenuBar> SharedHelpMenuBar() {
  // The bar is fully built before it is stored, so no caller gets a half-built bar. It stays
  // cached until ReleaseModuleGlobals resets it.
  if (!HelpMenuBarInstance) {
    auto bar = std::make_shared<HelpMenuBar>();
    bar->Constructor();
    HelpMenuBarInstance = bar;
  }
  return HelpMenuBarInstance;
}

}  // namespace vantory
