#pragma once

#include "Label.h"
#include "PushButton.h"
#include "Window.h"

namespace vantory {

// The self-test window: the running version and the button that starts an
// update check. The main window's Check Now places it at its own top-left
// corner; the update check closes it when it ends without an upgrade.
class selfTest : public fw::Window {
 public:
  static constexpr const char* kClassName = "selfTest.selfTest";
  selfTest() : fw::Window(kClassName) {}

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  fw::Label& StaticText1() const { return ControlNamed<fw::Label>("StaticText1"); }
  fw::Label& StaticText2() const { return ControlNamed<fw::Label>("StaticText2"); }
  fw::PushButton& PushButton1() const { return ControlNamed<fw::PushButton>("PushButton1"); }

  void StaticText2_Open(fw::Label& label);
  void PushButton1_Action(fw::PushButton& button);
};

}  // namespace vantory
