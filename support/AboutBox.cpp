/*
 * Builds the about box: Layout sets a titled 250 by 292 design, and CreateControls0 adds two link
 * buttons, the credits, the large two-line name and a version label. The buttons open the maker's
 * mail link and web site through fw::ShowURL. The version label's Open handler writes the running
 * version over its design text. Window raises each control's Open after CreateControls and
 * AddMenuHandlers and before the window shows itself, so the design text "1.5.0 Intel" never
 * appears on screen.
 */
#include "AboutBox.h"

#include "App.h"
#include "Dialogs.h"
#include "MakerAddresses.h"

namespace vantory {

void AboutBox::Layout() {
  ApplyDesign({.Title = "About...", .Width = 250, .Height = 292});
}

void AboutBox::CreateControls() { CreateControls0(); }

void AboutBox::CreateControls0() {
  AddControl<fw::PushButton>(
      "PushButton1", {.Left = 65, .Top = 209, .Width = 120, .Height = 21, .Bold = true, .TabIndex = 0},
      {.Caption = "Email Author"})
      .Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

  AddControl<fw::PushButton>(
      "PushButton2", {.Left = 65, .Top = 247, .Width = 120, .Height = 21, .Bold = true, .TabIndex = 1},
      {.Caption = "Visit Web Site"})
      .Action = [this](fw::PushButton& b) { PushButton2_Action(b); };

  AddControl<fw::Label>(
      "StaticText2", {.Left = 73, .Top = 114, .Width = 104, .Height = 87, .TabIndex = 2},
      {.Text = "Developed by\rMorgan Ashdale\r\rSr. Beta Tester\rRobin Calloway",
       .TextAlign = fw::TextAlign::Center,
       .Multiline = true});
  AddControl<fw::Label>("StaticText1",
                        {.Left = 20, .Top = 14, .Width = 210, .Height = 70, .TextFont = "Arial",
                         .TextSize = 30, .Bold = true, .TabIndex = 3},
                        {.Text = "Van\rtory", .TextAlign = fw::TextAlign::Center, .Multiline = true});
  // The caption ends where the version label begins (65 + 59 = 124), so the two read as one line
  // at Top 91.
  AddControl<fw::Label>("StaticText3",
                        {.Left = 65, .Top = 91, .Width = 59, .Height = 20, .TextFont = "Arial",
                         .TextSize = 12, .Bold = true, .TabIndex = 4},
                        {.Text = "Version:"});
  auto& version = AddControl<fw::Label>("StaticText4",
                                        {.Left = 124, .Top = 91, .Width = 61, .Height = 20,
                                         .TextFont = "Arial", .TextSize = 12, .Bold = true, .TabIndex = 5},
                                        {.Text = "1.5.0 Intel", .TextAlign = fw::TextAlign::Right});
  // Capturing version by reference holds because the window owns the control for as long as the
  // window lives.
  version.OpenHandler = [this, &version] { StaticText4_Open(version); };
}

void AboutBox::PushButton1_Action(fw::PushButton&) { fw::ShowURL(kMakerMailtoLink); }

void AboutBox::PushButton2_Action(fw::PushButton&) { fw::ShowURL(kMakerWebSite); }

void AboutBox::StaticText4_Open(fw::Label& label) { label.Text(TheApp().LongVersion()); }

}  // namespace vantory
