/*
 * Starts the program and handles the Names menu. Event_Open loads the preferences, makes the two
 * random generators and then shows the shared main window. Both Names items are kept enabled, and
 * each one closes the other table window before it places and shows its own. Menu items are found
 * by name in the application's bar, and a missing bar or item throws NilObjectException.
 */
#include "App.h"

#include "FirstNames.h"
#include "Globals.h"
#include "LastNames.h"
#include "Preferences.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "Window1.h"

namespace vantory {

App& TheApp() {
  // dynamic_cast yields null when there is no application object or it is not an App, so both
  // cases throw.
  auto* app = dynamic_cast<App*>(fw::TheApplication());
  if (app == nullptr) throw fw::NilObjectException("no application object");
  return *app;
}

namespace {
fw::MenuItem& AppMenuItem(const std::string& name) {
  fw::MenuItem* bar = TheApp().MenuBar();
  fw::MenuItem* item = bar != nullptr ? bar->FindItem(name) : nullptr;
  if (item == nullptr) throw fw::NilObjectException("no menu item " + name);
  return *item;
}
}  // namespace

fw::MenuItem& NamesShowFirstNames() { return AppMenuItem("NamesShowFirstNames"); }
fw::MenuItem& NamesShowLastNames() { return AppMenuItem("NamesShowLastNames"); }

void App::Event_Open() {
  LoadPreferences();
  // The generators must exist before Window1 is shown, because its name draws call InRange on
  // them.
  FirstNameRandom = std::make_unique<fw::Random>();
  LastNameRandom = std::make_unique<fw::Random>();
  fw::Shared<Window1>().Show();
}

void App::Event_EnableMenuItems() {
  NamesShowFirstNames().Enabled = true;
  NamesShowLastNames().Enabled = true;
}

bool App::NamesShowFirstNames_Action() {
  // The other table is closed first, so at most one of the two table windows is open after this.
  fw::Shared<LastNames>().Close();
  fw::Shared<FirstNames>().Top(47);
  fw::Shared<FirstNames>().Left(370);
  fw::Shared<FirstNames>().Show();
  return true;
}

bool App::NamesShowLastNames_Action() {
  fw::Shared<FirstNames>().Close();
  fw::Shared<LastNames>().Top(47);
  fw::Shared<LastNames>().Left(370);
  fw::Shared<LastNames>().Show();
  return true;
}

}  // namespace vantory
