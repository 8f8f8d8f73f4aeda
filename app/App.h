#pragma once

#include "Application.h"
#include "MenuItem.h"

namespace vantory {

// The application object: reads the preferences, makes the two generators
// and shows the main window; keeps the two Names items enabled and handles
// them.
class App : public fw::Application {
 public:
  void Event_Open() override;
  void Event_EnableMenuItems() override;
  bool NamesShowFirstNames_Action();
  bool NamesShowLastNames_Action();
  void Constructor() {}
};

App& TheApp();
fw::MenuItem& NamesShowFirstNames();
fw::MenuItem& NamesShowLastNames();

}  // namespace vantory
