#include "Startup.h"

#include "App.h"
#include "Globals.h"
#include "MenuBar1.h"
#include "Preferences.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "Window1.h"

namespace vantory {

int Main(int argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  InitializeAllClasses();
  StartApplication();
  ReleaseModuleGlobals();
  return fw::RuntimeExit();
}

void InitializeAllClasses() {
  // Classes register themselves by name when first built; the one module
  // initialiser with an effect makes Directives with its empty entry.
  Directives = std::make_unique<std::vector<directiveClass>>(1);
}

void StartApplication() {
  try {
    InitializeApplication();
    fw::RunFrameworkInitialization(DefaultWindowCallback);
    fw::RuntimeRun();
  } catch (...) {
    // Whatever escapes here has ended the run: main goes on to the exit.
    fw::RuntimeUnhandledException(std::current_exception(), fw::AfterReport::Quit);
  }
}

void InitializeApplication() {
  CreateAppObject();
  InstallAppMenuHandlers();
}

void CreateAppObject() {
  auto app = std::make_unique<App>();
  app->Constructor();
  app->MenuBar(SharedMenuBar1());
  fw::RuntimeRegisterAppObject(std::move(app));
}

void InstallAppMenuHandlers() {
  App& app = TheApp();
  app.AddMenuHandler("NamesShowFirstNames", [&app] { return app.NamesShowFirstNames_Action(); });
  app.AddMenuHandler("NamesShowLastNames", [&app] { return app.NamesShowLastNames_Action(); });
}

void DefaultWindowCallback() { OpenDefaultWindow(); }

void OpenDefaultWindow() { fw::Shared<Window1>(); }

void ReleaseModuleGlobals() {
  MenuBar1Instance.reset();
  FirstNameRandom.reset();
  LastNameRandom.reset();
  Directives.reset();
  HelpMenuBarInstance.reset();
  MessagesShown.clear();
}

void StartForTesting() {
  InitializeAllClasses();
  InitializeApplication();
  fw::RunFrameworkInitialization(DefaultWindowCallback);
  fw::RuntimeStart();
}

void ShutdownForTesting() {
  // The user's quit: closing the main window stores the tables and the
  // preferences and ends the loop (a test may have closed it already).
  if (fw::Window* main = fw::SharedWindows::Find(Window1::kClassName)) fw::Dispatch([main] { main->Close(); });
  // Then Main's steps after the loop, as RuntimeExit takes them short of
  // ending Qt: windows still open go without their Close event.
  fw::SharedWindows::CollectRetired();
  ReleaseModuleGlobals();
  fw::SharedWindows::DestroyAll();
  fw::RunFrameworkInitialization(nullptr);
  fw::RuntimeReleaseAppObject();
  NamesToPrint = 0;
  SavedNamesCount = 0;
  Window1Top = 0;
  Window1Left = 0;
  fw::ResetQuitForTesting();
}

}  // namespace vantory
