/*
 * Base class for the windows that carry the shared MenuBar1. It gives one accessor per item of
 * that bar, each looking the item up by the Name set in MenuBar1.cpp. The strings here must match
 * those names exactly. Where a type argument is given, it must be the type the item was built
 * with: AppleMenuItem for HelpAbout and ApplicationMenuItem for CheckforUpdateMenu.
 */
#pragma once

#include <string>

#include "MenuItem.h"
#include "Window.h"

namespace vantory {

// A window that carries the shared MenuBar1: the main window and the two
// table windows. One accessor per item of the bar, found by Name.
class MenuBar1Window : public fw::Window {
 public:
  using fw::Window::Window;

  fw::MenuItem& HelpMenu() const { return MenuItemAs("HelpMenu"); }
  // HelpAbout is built with AddMenuNode<fw::AppleMenuItem>, so it is asked for as that type.
  fw::AppleMenuItem& HelpAbout() const { return MenuItemAs<fw::AppleMenuItem>("HelpAbout"); }
  fw::MenuItem& HelpShow() const { return MenuItemAs("HelpShow"); }
  fw::ApplicationMenuItem& CheckforUpdateMenu() const {
    return MenuItemAs<fw::ApplicationMenuItem>("CheckforUpdateMenu");
  }
  fw::MenuItem& CheckforUpdateCheckNow() const { return MenuItemAs("CheckforUpdateCheckNow"); }
  fw::MenuItem& NamesMenu() const { return MenuItemAs("NamesMenu"); }
  fw::MenuItem& NamesShowLastNames() const { return MenuItemAs("NamesShowLastNames"); }
  fw::MenuItem& NamesShowFirstNames() const { return MenuItemAs("NamesShowFirstNames"); }
  fw::MenuItem& EditMenu() const { return MenuItemAs("EditMenu"); }
  fw::MenuItem& EditSelectAll() const { return MenuItemAs("EditSelectAll"); }
  // This is the Edit menu's separator, named UntitledSeparator in MenuBar1::Untitled1.
  fw::MenuItem& UntitledSeparator() const { return MenuItemAs("UntitledSeparator"); }
  fw::MenuItem& EditPaste() const { return MenuItemAs("EditPaste"); }
  fw::MenuItem& EditCopy() const { return MenuItemAs("EditCopy"); }
  fw::MenuItem& EditCut() const { return MenuItemAs("EditCut"); }
  fw::MenuItem& FileMenu() const { return MenuItemAs("FileMenu"); }
  fw::MenuItem& FilePrintHelp() const { return MenuItemAs("FilePrintHelp"); }
  fw::MenuItem& FileSaveNamestoaFile() const { return MenuItemAs("FileSaveNamestoaFile"); }
  fw::MenuItem& FilePrintNames() const { return MenuItemAs("FilePrintNames"); }
};

}  // namespace vantory
