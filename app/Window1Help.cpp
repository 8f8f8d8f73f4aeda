#include "AboutBox.h"
#include "Help.h"
#include "HelpPrinting.h"
#include "SharedWindows.h"
#include "Window1.h"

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

}  // namespace vantory
