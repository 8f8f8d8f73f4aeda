/*
 * Shows the shared selfTest window, placed at this window's top and left edges.
 */
#include "SharedWindows.h"
#include "Window1.h"
#include "selfTest.h"

namespace vantory {

bool Window1::CheckforUpdateCheckNow_Action() {
  fw::Shared<selfTest>().Top(Top());
  fw::Shared<selfTest>().Left(Left());
  fw::Shared<selfTest>().Show();
  return true;
}

}  // namespace vantory
