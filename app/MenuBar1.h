#pragma once

#include <memory>

#include "MenuItem.h"

namespace vantory {

// The bar of the application, the main window and both table windows.
class MenuBar1 : public fw::MenuBar {
 public:
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
  void Untitled4();
  void Constructor();
};

// The one shared bar, built at its first use.
std::shared_ptr<MenuBar1> SharedMenuBar1();

}  // namespace vantory
