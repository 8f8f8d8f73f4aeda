#pragma once

#include <string>

#include "HTTPSocket.h"
#include "Label.h"
#include "ProgressBar.h"
#include "PushButton.h"
#include "Window.h"

namespace vantory {

// The update check. Opening the window asks the maker's web host for its
// version document; the reply either reports the version in use current
// (and closes this window and the self-test window), or offers the upgrade,
// or, when the request fails, reports a communication error. Only the
// self-test window's "Check for Updates" opens it.
class updateWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "updateWindow.updateWindow";
  updateWindow() : fw::Window(kClassName) {}

  // True: a current version is reported in the label only, with no
  // message box. Nothing in the program sets it.
  bool automaticCheck = false;

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  fw::Label& StaticText1() const { return ControlNamed<fw::Label>("StaticText1"); }
  fw::ProgressBar& ProgressBar1() const { return ControlNamed<fw::ProgressBar>("ProgressBar1"); }
  fw::HTTPSocket& hp() const { return ControlNamed<fw::HTTPSocket>("hp"); }
  fw::PushButton& PushButton1() const { return ControlNamed<fw::PushButton>("PushButton1"); }

  void hp_PageReceived(fw::HTTPSocket& socket, const std::string& url, int httpStatus,
                       const fw::InternetHeaders& headers, const std::string& content);
  void hp_Error(fw::HTTPSocket& socket, int code);
  void PushButton1_Action(fw::PushButton& button);
  void Event_Open() override;

  // The reply is cut as plain text, not parsed; these need no window.
  static std::string startTag(const std::string& name);
  static std::string endTag(const std::string& name);
  void askUpgrade(const std::string& newVersion, const std::string& description,
                  const std::string& downloadURL, bool isFree);
  // The text between the first start tag of name and the first end tag
  // after it, unchanged. "" unless both are there: a missing or malformed
  // element yields no value, never a slice of whatever else the reply holds.
  static std::string returnValue(const std::string& text, const std::string& name);
};

}  // namespace vantory
