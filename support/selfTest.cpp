#include "selfTest.h"

#include "App.h"
#include "SharedWindows.h"
#include "updateWindow.h"

namespace vantory {

void selfTest::Layout() {
  ApplyDesign({.Title = "Self Test", .Width = 212, .Height = 102});
}

void selfTest::CreateControls() { CreateControls0(); }

void selfTest::CreateControls0() {
  AddControl<fw::Label>("StaticText1",
                        {.Left = 48, .Top = 20, .Width = 61, .Height = 20, .Bold = true, .TabIndex = 0},
                        {.Text = "Version:"});

  auto& version = AddControl<fw::Label>(
      "StaticText2", {.Left = 109, .Top = 20, .Width = 57, .Height = 20, .Bold = true, .TabIndex = 1},
      {.Text = "1.0.0 UB", .TextAlign = fw::TextAlign::Right});
  version.OpenHandler = [this, &version] { StaticText2_Open(version); };

  AddControl<fw::PushButton>("PushButton1",
                             {.Left = 28, .Top = 61, .Width = 157, .Height = 21, .Bold = true, .TabIndex = 2},
                             {.Caption = "Check for Updates", .Default = true})
      .Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
}

void selfTest::StaticText2_Open(fw::Label& label) { label.Text(TheApp().LongVersion()); }

// Opening a new update window is what starts a check; an open one only
// comes forward, so a second press sends no second request.
void selfTest::PushButton1_Action(fw::PushButton&) { fw::Shared<updateWindow>().Show(); }

}  // namespace vantory
