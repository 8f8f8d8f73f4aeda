#pragma once

#include <string>

#include "Label.h"
#include "Listbox.h"
#include "PushButton.h"
#include "TextField.h"
#include "UpDownArrows.h"
#include "MenuBar1Window.h"

namespace vantory {

// The main window: a small panel with the number of full names to make, and
// the owner of the two hidden lists that every name is drawn from.
// Suggestions holds the first-name table and Suggestions2 the last-name
// table, as the table windows last stored them; both lie outside the window.
class Window1 : public MenuBar1Window {
 public:
  static constexpr const char* kClassName = "Window1.Window1";
  // Where the window opens on the first run, and when its stored place
  // is on no screen.
  static constexpr int kFirstRunTop = 70;
  static constexpr int kFirstRunLeft = 10;
  Window1() : MenuBar1Window(kClassName) {}

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  // The two lists are found once, when they are made: a save of millions
  // of names reaches each of them millions of times.
  fw::Listbox& Suggestions() const { return *suggestions_; }
  fw::PushButton& PushButton1() const { return ControlNamed<fw::PushButton>("PushButton1"); }
  fw::PushButton& PushButton2() const { return ControlNamed<fw::PushButton>("PushButton2"); }
  fw::Listbox& Suggestions2() const { return *suggestions2_; }
  fw::PushButton& PushButton3() const { return ControlNamed<fw::PushButton>("PushButton3"); }
  fw::UpDownArrows& UpDownArrows1() const { return ControlNamed<fw::UpDownArrows>("UpDownArrows1"); }
  fw::TextField& MyNoNames() const { return ControlNamed<fw::TextField>("MyNoNames"); }
  fw::Label& Label1() const { return ControlNamed<fw::Label>("Label1"); }

  void PushButton1_Action(fw::PushButton& button);
  void PushButton2_Action(fw::PushButton& button);
  void PushButton3_Action(fw::PushButton& button);
  void UpDownArrows1_Up(fw::UpDownArrows& arrows);
  void UpDownArrows1_Down(fw::UpDownArrows& arrows);
  void UpDownArrows1_Open(fw::UpDownArrows& arrows);

  void AddMenuHandlers() override;
  void Event_Close() override;
  // The session manager's request to save: both tables and the preferences
  // stored as Event_Close stores them, every window left open.
  void SaveForSession();
  void Event_Open() override;

  // Menu handlers, in files named for what they serve: Window1Help.cpp,
  // Window1FullNames.cpp (print and save full names) and
  // Window1CheckForUpdate.cpp.
  bool HelpShow_Action();
  bool HelpAbout_Action();
  bool FilePrintHelp_Action();
  bool FilePrintNames_Action();
  bool FileSaveNamestoaFile_Action();
  bool CheckforUpdateCheckNow_Action();

  // The drawing rule: a row of the list chosen by the list's own generator.
  // The rows returned stay valid until their list changes.
  const std::string& DrawFirstName();
  const std::string& DrawLastName();
  std::string DrawFullName();
  // Draws a full name as DrawFullName does into `line`, reusing its
  // storage: the loops that draw millions of names allocate nothing.
  void DrawFullNameInto(std::string& line);

 private:
  void ShowCount();
  // Every full name needs a row of each table: an empty table is named in
  // a plain message before any dialog opens, and nothing is drawn. False
  // then.
  bool TablesCanDraw();

  fw::Listbox* suggestions_ = nullptr;
  fw::Listbox* suggestions2_ = nullptr;
};

}  // namespace vantory
