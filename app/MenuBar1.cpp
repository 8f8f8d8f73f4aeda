/*
 * Builds the main bar shared by the application and its windows. It has five top-level menus:
 * File, Edit, Names, Check for Update and Names Help. Each item is looked up later by its Name, by
 * App's menu functions, by the handlers registered at start-up and by the MenuBar1Window
 * accessors, so a renamed item has to be renamed there too.
 */
#include "MenuBar1.h"

#include "Globals.h"
#include "MenuBuilding.h"

namespace vantory {

void MenuBar1::Untitled0() {
  AddMenuNode(*this, "", "FileMenu", "File");
  AddMenuNode(*this, "FileMenu", "FilePrintNames", "Print Vantory", "Cmd+Shift+P");
  AddMenuNode(*this, "FileMenu", "FileSaveNamestoaFile", "Save Vantory to a File");
  AddMenuNode(*this, "FileMenu", "FilePrintHelp", "Print Help", "Cmd+P");
}

void MenuBar1::Untitled1() {
  AddMenuNode(*this, "", "EditMenu", "Edit");
  AddMenuNode(*this, "EditMenu", "EditCut", "Cut", "Cmd+X");
  AddMenuNode(*this, "EditMenu", "EditCopy", "Copy", "Cmd+C");
  AddMenuNode(*this, "EditMenu", "EditPaste", "Paste", "Cmd+V");
  AddMenuNode(*this, "EditMenu", "UntitledSeparator", "-");
  AddMenuNode(*this, "EditMenu", "EditSelectAll", "Select All", "Cmd+A");
}

void MenuBar1::Untitled2() {
  AddMenuNode(*this, "", "NamesMenu", "Names");
  // App's NamesShowFirstNames and NamesShowLastNames find these two by name and throw
  // NilObjectException if they are missing.
  AddMenuNode(*this, "NamesMenu", "NamesShowFirstNames", "Show First Names");
  AddMenuNode(*this, "NamesMenu", "NamesShowLastNames", "Show Last Names");
}

void MenuBar1::Untitled3() {
  // Built as an ApplicationMenuItem. MenuBar1Window's accessor asks for that same type.
  AddMenuNode<fw::ApplicationMenuItem>(*this, "", "CheckforUpdateMenu", "Check for Update");
  AddMenuNode(*this, "CheckforUpdateMenu", "CheckforUpdateCheckNow", "Check Now");
}

void MenuBar1::Untitled4() {
  AddMenuNode(*this, "", "HelpMenu", "Names Help");
  AddMenuNode(*this, "HelpMenu", "HelpShow", "Show Help");
  AddMenuNode<fw::AppleMenuItem>(*this, "HelpMenu", "HelpAbout", "About...");
}

// Each title is appended to the bar, so the order of these calls is the order of the menus, left
// to right.
void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

// The first caller builds the bar, whether that is CreateAppObject or Window1::Layout. Every later
// caller gets the same object until ReleaseModuleGlobals resets it.
std::shared_ptr<MenuBar1> SharedMenuBar1() {
  if (!MenuBar1Instance) {
    auto bar = std::make_shared<MenuBar1>();
    bar->Constructor();
    MenuBar1Instance = bar;
  }
  return MenuBar1Instance;
}

}  // namespace vantory
