#pragma once

#include "Label.h"
#include "PushButton.h"
#include "Window.h"

namespace vantory {

// The about box: the name in large type, the credits, the running version
// and two links to the maker (mail and web site). It keeps no state and only
// the user closes it.
class AboutBox : public fw::Window {
 public:
  static constexpr const char* kClassName = "AboutBox.AboutBox";
  AboutBox() : fw::Window(kClassName) {}

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  fw::PushButton& PushButton1() const { return ControlNamed<fw::PushButton>("PushButton1"); }
  fw::PushButton& PushButton2() const { return ControlNamed<fw::PushButton>("PushButton2"); }
  fw::Label& StaticText2() const { return ControlNamed<fw::Label>("StaticText2"); }
  fw::Label& StaticText1() const { return ControlNamed<fw::Label>("StaticText1"); }
  fw::Label& StaticText3() const { return ControlNamed<fw::Label>("StaticText3"); }
  fw::Label& StaticText4() const { return ControlNamed<fw::Label>("StaticText4"); }

  void PushButton1_Action(fw::PushButton& button);
  void PushButton2_Action(fw::PushButton& button);
  void StaticText4_Open(fw::Label& label);
};

}  // namespace vantory
