#pragma once

#include <string>

#include "MenuItem.h"
#include "PushButton.h"
#include "TextArea.h"
#include "Window.h"

namespace vantory {

// The help window: the help text in an editable area, and the help bar whose
// File > Print Help prints that text as it stands, edits included. Edits
// live only as long as the window; a new window starts from the stored text.
// PushButton1 lies outside the window, out of the user's reach.
class Help : public fw::Window {
 public:
  static constexpr const char* kClassName = "Help.Help";
  Help() : fw::Window(kClassName) {}

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  fw::TextArea& TextArea1() const { return ControlNamed<fw::TextArea>("TextArea1"); }
  fw::PushButton& PushButton1() const { return ControlNamed<fw::PushButton>("PushButton1"); }

  void PushButton1_Action(fw::PushButton& button);

  fw::MenuItem& EditMenu() const { return MenuItemAs("EditMenu"); }
  fw::MenuItem& EditSelectAll() const { return MenuItemAs("EditSelectAll"); }
  fw::MenuItem& UntitledMenu0() const { return MenuItemAs("UntitledMenu0"); }
  fw::MenuItem& EditClear() const { return MenuItemAs("EditClear"); }
  fw::MenuItem& EditPaste() const { return MenuItemAs("EditPaste"); }
  fw::MenuItem& EditCopy() const { return MenuItemAs("EditCopy"); }
  fw::MenuItem& EditCut() const { return MenuItemAs("EditCut"); }
  fw::MenuItem& UntitledMenu1() const { return MenuItemAs("UntitledMenu1"); }
  fw::MenuItem& EditUndo() const { return MenuItemAs("EditUndo"); }
  fw::MenuItem& FileMenu() const { return MenuItemAs("FileMenu"); }
  fw::MenuItem& FilePrintHelp() const { return MenuItemAs("FilePrintHelp"); }

  void AddMenuHandlers() override;
  bool FilePrintHelp_Action();
};

}  // namespace vantory
