#pragma once

#include <memory>

#include "MenuItem.h"

namespace vantory {

// The bar of the help window.
class HelpMenuBar : public fw::MenuBar {
 public:
  void Untitled0();
  void Untitled1();
  void Constructor();
};

// The one shared bar, built when the first help window is built.
std::shared_ptr<HelpMenuBar> SharedHelpMenuBar();

}  // namespace vantory
