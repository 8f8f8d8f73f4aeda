#include "Help.h"

#include "Dialogs.h"
#include "HelpMenuBar.h"
#include "HelpPrinting.h"
#include "HelpText.h"
#include "Runtime.h"
#include "Text.h"

namespace vantory {

void Help::Layout() {
  MenuBar(SharedHelpMenuBar());
  // Only what differs from the common design of a fixed-size document
  // window (see fw::WindowDesign).
  fw::WindowDesign design;
  design.Title = "Vantory Help";
  design.Width = 350;
  design.Height = 348;
  ApplyDesign(design);
}

void Help::CreateControls() { CreateControls0(); }

void Help::CreateControls0() {
  auto& text = AddControl<fw::TextArea>("TextArea1");
  text.TextUnit(0);
  text.Bounds(20, 19, 310, 309);
  text.Text(kHelpText);
  text.ReadOnly(false);
  text.AcceptTabs(false);
  text.TextFont("System");
  text.Bold(false);
  text.Lock(true, true, false, false);
  text.Visible(true);
  text.Enabled(true);
  text.TabStop(true);
  text.TabIndex(0);

  auto& button = AddControl<fw::PushButton>("PushButton1");
  button.TextUnit(0);
  // Right of the window's edge: never in sight.
  button.Bounds(382, 329, 15, 19);
  button.Caption("");
  button.Default(false);
  button.Cancel(false);
  button.TextFont("System");
  button.Bold(false);
  button.Lock(true, true, true, true);
  button.Visible(true);
  button.Enabled(true);
  button.TabStop(true);
  button.TabIndex(1);
  button.Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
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
