#include "AboutBox.h"
#include "Help.h"
#include "HelpPrinting.h"
#include "SharedWindows.h"
#include "Window1.h"
#include "selfTest.h"

namespace vantory {

bool Window1::HelpShow_Action() {
  fw::Shared<Help>().Show();
  return false;
}

bool Window1::HelpAbout_Action() {
  fw::Shared<AboutBox>().Show();
  return false;
}

bool Window1::FilePrintHelp_Action() {
  PrintHelpText();
  // Printing from here ends the help window, also after a cancelled dialog;
  // with none open, the accessor makes one and it closes at once.
  fw::Shared<Help>().Close();
  return true;
}

bool Window1::CheckforUpdateCheckNow_Action() {
  fw::Shared<selfTest>().Top(Top());
  fw::Shared<selfTest>().Left(Left());
  fw::Shared<selfTest>().Show();
  return true;
}

}  // namespace vantory
