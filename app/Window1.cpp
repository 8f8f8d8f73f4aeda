#include "Window1.h"

#include "Dialogs.h"
#include "FirstNames.h"
#include "Globals.h"
#include "LastNames.h"
#include "MenuBar1.h"
#include "Preferences.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "Text.h"

namespace vantory {

void Window1::Layout() {
  MenuBar(SharedMenuBar1());
  ApplyDesign({.Title = "Vantory", .Width = 181, .Height = 92, .MinHeight = 20});
}

void Window1::CreateControls() { CreateControls0(); }

void Window1::CreateControls0() {
  // Only the arrows, the count and its label lie inside the window; the
  // lists and buttons are kept out of sight.
  suggestions_ = &AddControl<fw::Listbox>(
      "Suggestions", {.Left = -338, .Top = 22, .Width = 300, .Height = 302, .TabIndex = 14});

  AddControl<fw::PushButton>("PushButton1",
                             {.Left = 0, .Top = -188, .Width = 127, .Height = 20, .TabIndex = 15},
                             {.Caption = "Get First Name"})
      .Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

  AddControl<fw::PushButton>("PushButton2",
                             {.Left = 0, .Top = -156, .Width = 127, .Height = 20, .TabIndex = 16},
                             {.Caption = "Get Last Name"})
      .Action = [this](fw::PushButton& b) { PushButton2_Action(b); };

  suggestions2_ = &AddControl<fw::Listbox>(
      "Suggestions2", {.Left = 200, .Top = 22, .Width = 300, .Height = 302, .TabIndex = 17});

  AddControl<fw::PushButton>("PushButton3",
                             {.Left = 0, .Top = -124, .Width = 127, .Height = 20, .TabIndex = 18},
                             {.Caption = "Get Full Name"})
      .Action = [this](fw::PushButton& b) { PushButton3_Action(b); };

  auto& arrows = AddControl<fw::UpDownArrows>(
      "UpDownArrows1", {.Left = 38, .Top = 46, .Width = 13, .Height = 23, .TabIndex = 19},
      {.AcceptFocus = false});
  arrows.Up = [this](fw::UpDownArrows& a) { UpDownArrows1_Up(a); };
  arrows.Down = [this](fw::UpDownArrows& a) { UpDownArrows1_Down(a); };
  arrows.OpenHandler = [this, &arrows] { UpDownArrows1_Open(arrows); };

  AddControl<fw::TextField>("MyNoNames", {.Left = 63, .Top = 47, .Width = 80, .Height = 22, .TabIndex = 20},
                            {.ReadOnly = true, .Alignment = fw::TextFieldAlignment::Center});

  AddControl<fw::Label>("Label1", {.Left = 38, .Top = 14, .Width = 105, .Height = 20, .TabIndex = 21},
                        {.Text = "Number to Print", .TextAlign = fw::TextAlign::Center});
}

const std::string& Window1::DrawFirstName() {
  const int n = Suggestions().ListCount();
  const int r = FirstNameRandom->InRange(0, n - 1);
  return Suggestions().Cell(r, 0);
}

const std::string& Window1::DrawLastName() {
  const int n = Suggestions2().ListCount();
  const int r = LastNameRandom->InRange(0, n - 1);
  return Suggestions2().Cell(r, 0);
}

std::string Window1::DrawFullName() {
  std::string line;
  DrawFullNameInto(line);
  return line;
}

void Window1::DrawFullNameInto(std::string& line) {
  // The first name is drawn before the last.
  line = DrawFirstName();
  line += ' ';
  line += DrawLastName();
}

void Window1::PushButton1_Action(fw::PushButton&) { fw::MsgBox(DrawFirstName()); }
void Window1::PushButton2_Action(fw::PushButton&) { fw::MsgBox(DrawLastName()); }
void Window1::PushButton3_Action(fw::PushButton&) { fw::MsgBox(DrawFullName()); }

void Window1::ShowCount() {
  MyNoNames().Text(fw::Str(NamesToPrint));
  MyNoNames().Refresh(true);
}

void Window1::UpDownArrows1_Open(fw::UpDownArrows&) {
  NamesToPrint = SavedNamesCount;
  ShowCount();
}

void Window1::UpDownArrows1_Up(fw::UpDownArrows&) {
  // The count has no upper bound but the 32-bit one: it stays there.
  if (NamesToPrint == INT32_MAX) return;
  NamesToPrint = NamesToPrint + 1;
  ShowCount();
}

void Window1::UpDownArrows1_Down(fw::UpDownArrows&) {
  if (fw::Val(MyNoNames().Text()) > 1.0) {
    NamesToPrint = NamesToPrint - 1;
    ShowCount();
  }
}

void Window1::AddMenuHandlers() {
  AddMenuHandler("HelpShow", [this] { return HelpShow_Action(); });
  AddMenuHandler("HelpAbout", [this] { return HelpAbout_Action(); });
  AddMenuHandler("FilePrintHelp", [this] { return FilePrintHelp_Action(); });
  AddMenuHandler("FilePrintNames", [this] { return FilePrintNames_Action(); });
  AddMenuHandler("FileSaveNamestoaFile", [this] { return FileSaveNamestoaFile_Action(); });
  AddMenuHandler("CheckforUpdateCheckNow", [this] { return CheckforUpdateCheckNow_Action(); });
}

void Window1::Event_Open() {
  // A stored place wholly outside every screen (a monitor since unplugged)
  // would open the window where nobody can see it: it opens at the
  // first-run place instead. Any other place is taken as read.
  int top = Window1Top, left = Window1Left;
  if (!OnSomeScreenAt(top, left)) {
    top = kFirstRunTop;
    left = kFirstRunLeft;
  }
  fw::Shared<Window1>().Top(top);
  fw::Shared<Window1>().Left(left);

  fw::Shared<FirstNames>().Top(-1000);
  fw::Shared<FirstNames>().Show();
  fw::Shared<FirstNames>().Close();
  fw::Shared<FirstNames>().Top(47);
  fw::Shared<FirstNames>().Left(340);

  fw::Shared<LastNames>().Top(-1000);
  fw::Shared<LastNames>().Show();
  fw::Shared<LastNames>().Close();
  fw::Shared<LastNames>().Top(47);
  fw::Shared<LastNames>().Left(340);
}

void Window1::Event_Close() {
  fw::Shared<FirstNames>().Close();
  fw::Shared<LastNames>().Close();
  SavePreferences();
  fw::Quit(0);
}

void Window1::SaveForSession() {
  // Through the accessors, as Event_Close: a table whose window was closed
  // is read from its store and written back. An open table's edits reach
  // this window's lists only when its window closes.
  fw::Shared<FirstNames>().StoreForSession();
  fw::Shared<LastNames>().StoreForSession();
  SavePreferences();
}

}  // namespace vantory
