#include "updateWindow.h"

#include "App.h"
#include "Dialogs.h"
#include "SharedWindows.h"
#include "Text.h"
#include "UpdateHost.h"
#include "Window1.h"
#include "selfTest.h"

namespace vantory {

void updateWindow::Layout() {
  ApplyDesign({.Title = "Update", .Width = 300, .Height = 120, .MinimizeButton = true});
}

void updateWindow::CreateControls() { CreateControls0(); }

void updateWindow::CreateControls0() {
  AddControl<fw::Label>("StaticText1",
                        {.Left = 20, .Top = 19, .Width = 266, .Height = 20, .TextFont = "Arial",
                         .TextSize = 12, .TabIndex = 0},
                        {.Text = "Checking for update..."});

  AddControl<fw::ProgressBar>("ProgressBar1",
                              {.Left = 20, .Top = 46, .Width = 260, .Height = 12, .TabIndex = 1},
                              {.Maximum = 100, .Value = 0});

  auto& socket = AddControl<fw::HTTPSocket>("hp");
  // The request goes out from the Open event, so a test's shorter
  // time-out has to be in place before it.
  if (int ms = UpdateTimeoutMs(); ms > 0) socket.TimeoutMs(ms);
  socket.PageReceived = [this](fw::HTTPSocket& s, const std::string& url, int httpStatus,
                               const fw::InternetHeaders& headers, const std::string& content) {
    hp_PageReceived(s, url, httpStatus, headers, content);
  };
  socket.Error = [this](fw::HTTPSocket& s, int code) { hp_Error(s, code); };

  AddControl<fw::PushButton>("PushButton1",
                             {.Left = 208, .Top = 80, .Width = 72, .Height = 20, .TabIndex = 3},
                             {.Caption = "Cancel", .Default = true, .Cancel = true})
      .Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
}

void updateWindow::Event_Open() {
  ProgressBar1().Maximum(0);
  hp().Get("http://" + UpdateHost() + "/Updates/names.xml");
  fw::Shared<Window1>().SetFocus();
}

std::string updateWindow::startTag(const std::string& name) { return "<" + name + ">"; }

std::string updateWindow::endTag(const std::string& name) { return "</" + name + ">"; }

std::string updateWindow::returnValue(const std::string& text, const std::string& name) {
  const int b = fw::InStr(0, text, startTag(name));
  const int s = b + fw::Len(startTag(name));
  const int e = fw::InStr(s, text, endTag(name));
  // The reply is not ours to trust. Without the start tag (b = 0) the end
  // tag would cut an arbitrary stretch from position s; without an end tag
  // after it e - s is negative. Neither is a value.
  if (b == 0 || e - s < 0) return "";
  return fw::Mid(text, s, e - s);
}

namespace {

// Field by field against the version in use; only the first three count.
bool IsVersionInUse(const std::string& version) {
  const App& app = TheApp();
  auto field = [&](int n) { return fw::Val(fw::NthField(version, ".", n)); };
  if (field(1) != static_cast<double>(app.MajorVersion())) return false;
  if (field(2) != static_cast<double>(app.MinorVersion())) return false;
  return field(3) == static_cast<double>(app.BugVersion());
}

}  // namespace

void updateWindow::hp_PageReceived(fw::HTTPSocket&, const std::string&, int,
                                   const fw::InternetHeaders&, const std::string& content) {
  if (fw::EqualsCaseless(content, "")) {
    Close();
    return;
  }
  const std::string newVersion = returnValue(content, "CurrentVersion");
  const std::string description = returnValue(content, "Description");
  const std::string free = returnValue(content, "Free");
  const bool isFree = fw::EqualsCaseless(free, "Yes");

  ProgressBar1().Visible(false);

  if (IsVersionInUse(newVersion)) {
    StaticText1().Text("This version is current.");
    StaticText1().Refresh(true);
    if (!automaticCheck) fw::MsgBox("You are using the current version. No update is available.");
    Close();
    fw::Shared<selfTest>().Close();
    return;
  }
  // The version document names no download address; this is where the
  // maker's host keeps the current installer.
  askUpgrade(newVersion, description, "http://" + UpdateHost() + "/download", isFree);
}

void updateWindow::askUpgrade(const std::string& newVersion, const std::string& description,
                              const std::string& downloadURL, bool isFree) {
  fw::MessageDialog d;
  d.Title = "New version available!";
  d.Message = "Version " + newVersion + " is now available. ";
  d.Message += "(You are using version ";
  d.Message += TheApp().ShortVersion();
  d.Message += ".) ";
  d.Message += isFree ? "This is a free upgrade. " : "This is a paid upgrade. ";
  d.Message += "Would you like to automatically download ";
  d.Message += isFree ? "this update (using your web browser)?"
                      : "the trial version (using your web browser)?";
  d.Explanation = description;
  d.CancelButton.Visible = true;
  d.AlternateActionButton.Caption = "Go to Website";
  d.AlternateActionButton.Visible = true;
  d.Icon = fw::MessageDialogIcon::Question;

  fw::MessageDialog::Button* pressed = d.ShowModal();
  if (pressed == &d.CancelButton) {
    Close();
  } else if (pressed == &d.ActionButton) {
    fw::ShowURL(downloadURL);
    Close();
  } else if (pressed == &d.AlternateActionButton) {
    fw::ShowURL("http://" + UpdateHost());
  }
}

void updateWindow::hp_Error(fw::HTTPSocket&, int code) {
  fw::Beep();
  fw::MsgBox("There was a communication error " "with the website. Please try "
             "again later. (Code: " + fw::Str(code) + ")");
  // Only while this is the live window: the shared accessor would build a
  // new window, and with it send a new request.
  if (!IsClosed()) fw::Shared<updateWindow>().Close();
  fw::Shared<selfTest>().Close();
  fw::Shared<Window1>().SetFocus();
}

void updateWindow::PushButton1_Action(fw::PushButton&) { Close(); }

}  // namespace vantory
