/*
 * Builds the help window: Layout attaches the shared help menu bar, then applies the design.
 * CreateControls0 adds the help text area and a button placed off the window, whose action reports
 * the selection's start and length. AddMenuHandlers routes File > Print Help to PrintHelpText.
 */
#include "Help.h"

#include "Dialogs.h"
#include "HelpMenuBar.h"
#include "HelpPrinting.h"
#include "HelpText.h"
#include "Text.h"

namespace vantory {

void Help::Layout() {
  MenuBar(SharedHelpMenuBar());
  ApplyDesign({.Title = "Vantory Help", .Width = 350, .Height = 348});
}

void Help::CreateControls() { CreateControls0(); }

void Help::CreateControls0() {
  AddControl<fw::TextArea>("TextArea1", {.Left = 20, .Top = 19, .Width = 310, .Height = 309, .TabIndex = 0},
                           {.Text = kHelpText, .AcceptTabs = false});

  // Right of the window's edge: never in sight.
  AddControl<fw::PushButton>("PushButton1", {.Left = 382, .Top = 329, .Width = 15, .Height = 19,
                                             .LockRight = true, .LockBottom = true, .TabIndex = 1})
      .Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
}

void Help::PushButton1_Action(fw::PushButton&) {
  fw::MsgBox("Start: " + fw::Str(TextArea1().SelStart()) + " Length: " +
             fw::Str(TextArea1().SelLength()));
}

void Help::AddMenuHandlers() {
  AddMenuHandler("FilePrintHelp", [this] { return FilePrintHelp_Action(); });
}

bool Help::FilePrintHelp_Action() {
  PrintHelpText();
  return true;
}

}  // namespace vantory
