#include "Window1.h"

#include "Dialogs.h"
#include "FirstNames.h"
#include "Globals.h"
#include "LastNames.h"
#include "MenuBar1.h"
#include "Preferences.h"
#include "Runtime.h"
#include "Screens.h"
#include "SharedWindows.h"
#include "Text.h"

namespace vantory {

void Window1::Layout() {
  MenuBar(SharedMenuBar1());
  // Only what differs from the common design of a fixed-size document
  // window (see fw::WindowDesign).
  fw::WindowDesign design;
  design.Title = "Vantory";
  design.Width = 181;
  design.Height = 92;
  design.MinHeight = 20;
  ApplyDesign(design);
}

void Window1::CreateControls() { CreateControls0(); }

namespace {

// Design values the eight controls share.
void Common(fw::Control& c, int tabIndex) {
  c.Lock(true, true, false, false);
  c.Visible(true);
  c.Enabled(true);
  c.TabStop(true);
  c.TabIndex(tabIndex);
}

void NameList(fw::Listbox& list, int left, int tabIndex) {
  list.TextUnit(0);
  list.Bounds(left, 22, 300, 302);
  list.ColumnCount(1);
  list.SelectionType(0);
  Common(list, tabIndex);
}

void HiddenButton(fw::PushButton& button, int top, const std::string& caption, int tabIndex) {
  button.TextUnit(0);
  button.Bounds(0, top, 127, 20);
  button.Caption(caption);
  button.Default(false);
  button.Cancel(false);
  Common(button, tabIndex);
}

}  // namespace

void Window1::CreateControls0() {
  suggestions_ = &AddControl<fw::Listbox>("Suggestions");
  NameList(*suggestions_, -338, 14);

  auto& button1 = AddControl<fw::PushButton>("PushButton1");
  HiddenButton(button1, -188, "Get First Name", 15);
  button1.Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

  auto& button2 = AddControl<fw::PushButton>("PushButton2");
  HiddenButton(button2, -156, "Get Last Name", 16);
  button2.Action = [this](fw::PushButton& b) { PushButton2_Action(b); };

  suggestions2_ = &AddControl<fw::Listbox>("Suggestions2");
  NameList(*suggestions2_, 200, 17);

  auto& button3 = AddControl<fw::PushButton>("PushButton3");
  HiddenButton(button3, -124, "Get Full Name", 18);
  button3.Action = [this](fw::PushButton& b) { PushButton3_Action(b); };

  auto& arrows = AddControl<fw::UpDownArrows>("UpDownArrows1");
  arrows.Bounds(38, 46, 13, 23);
  arrows.AcceptFocus(false);
  Common(arrows, 19);
  arrows.Up = [this](fw::UpDownArrows& a) { UpDownArrows1_Up(a); };
  arrows.Down = [this](fw::UpDownArrows& a) { UpDownArrows1_Down(a); };
  arrows.OpenHandler = [this, &arrows] { UpDownArrows1_Open(arrows); };

  auto& count = AddControl<fw::TextField>("MyNoNames");
  count.TextUnit(0);
  count.Bounds(63, 47, 80, 22);
  count.Text("");
  count.ReadOnly(true);
  count.Alignment(2);
  count.Border(true);
  Common(count, 20);

  auto& label = AddControl<fw::Label>("Label1");
  label.TextUnit(0);
  label.Bounds(38, 14, 105, 20);
  label.Text("Number to Print");
  label.TextAlign(1);
  label.Multiline(false);
  Common(label, 21);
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
  // A stored place whose title bar is on no screen (a monitor since
  // unplugged, a hand-edited file) would open the window out of reach: it
  // opens at the first-run place instead. The stored values stay as read.
  int top = Window1Top, left = Window1Left;
  if (!fw::TitleBarOnScreen(top, left, Width())) {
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

}  // namespace vantory
