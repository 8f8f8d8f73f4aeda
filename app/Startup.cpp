#include "Startup.h"

#include <memory>

#include "App.h"
#include "Dialogs.h"
#include "FolderLock.h"
#include "Globals.h"
#include "MenuBar1.h"
#include "Preferences.h"
#include "Runtime.h"
#include "SessionEnd.h"
#include "SharedWindows.h"
#include "Window1.h"

namespace vantory {

namespace {
// A copy that finds the tables in use did not run: its status tells a
// script that started it so, apart from a run that ended normally (0).
constexpr int kAlreadyRunningStatus = 1;

// This copy's hold on the settings folder, from start-up to exit: the lock
// of this machine and the folder's own, released in the reverse order.
struct SettingsFolderLocks {
  std::unique_ptr<fw::FolderLock> onThisMachine;
  std::unique_ptr<fw::FolderLock> inFolder;
};
SettingsFolderLocks& HeldLocks() {
  static SettingsFolderLocks locks;
  return locks;
}

// Whether a lock lets this copy run; when not, the user has been told why.
// A lock that could not be taken (Failed) lets it run without.
bool MayRun(const fw::FolderLock& lock, const fw::FolderItem& lockFile, const fw::FolderItem& folder) {
  switch (lock.LockState()) {
    case fw::FolderLock::State::HeldElsewhere:
      fw::MsgBox("Vantory is already running with these tables (" + folder.Path() +
                 "). This copy will close without changing anything.");
      return false;
    case fw::FolderLock::State::HeldOnAnotherMachine:
      // A home folder shared between machines: only the user can know that
      // the other one runs no Vantory.
      fw::MsgBox("Vantory may be running with these tables (" + folder.Path() + ") on another machine, " +
                 lock.OtherMachine() + ". Once no Vantory runs there, remove the lock file " + lockFile.Path() +
                 " and start again. This copy will close without changing anything.");
      return false;
    case fw::FolderLock::State::Held:
    case fw::FolderLock::State::Failed:
      break;
  }
  return true;
}
}  // namespace

int Main(int argc, char** argv) {
  fw::RuntimeInit(argc, argv);
  WatchSessionEnd();
  if (!TakeSettingsFolder()) {
    fw::RuntimeExit();
    return kAlreadyRunningStatus;
  }
  InitializeAllClasses();
  StartApplication();
  ReleaseModuleGlobals();
  const int status = fw::RuntimeExit();
  // Kept until nothing more can be written; the lock needs no Qt application.
  ReleaseSettingsFolder();
  return status;
}

bool TakeSettingsFolder() {
  const fw::FolderItem folder = fw::SpecialFolder::Preferences();
  const auto file = folder.Child("vantory.lock");
  // A folder that can't be made holds nothing to protect: no copy stores
  // anything there, and the first store says so.
  if (!folder.IsDirectory() || !file) return true;
  // The folder's own lock can't always be made (a read-only folder whose
  // stores are links into a writable one, or one left there that can't be
  // removed), so a lock of this machine keeps one copy on the folder too.
  // Taken first, it also settles two copies that start together.
  SettingsFolderLocks locks;
  if (const auto local = fw::FolderLock::OnThisMachine(folder, "vantory")) {
    locks.onThisMachine = std::make_unique<fw::FolderLock>(*local);
    if (!MayRun(*locks.onThisMachine, *local, folder)) return false;
  }
  locks.inFolder = std::make_unique<fw::FolderLock>(*file);
  if (!MayRun(*locks.inFolder, *file, folder)) return false;
  // A lock file that can't be made (a folder this user may not write to, a
  // full disk) leaves the stores to fail and say so themselves.
  HeldLocks() = std::move(locks);
  return true;
}

void ReleaseSettingsFolder() {
  HeldLocks().inFolder.reset();
  HeldLocks().onThisMachine.reset();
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

namespace {
// An end of the session is the user's quit: closing the main window stores
// both tables and the preferences and ends the loop.
void CloseMainWindow() {
  if (fw::Window* main = fw::SharedWindows::Find(Window1::kClassName)) main->Close();
  else fw::Quit(0);
}

void SaveWithoutClosing() {
  fw::Window* main = fw::SharedWindows::Find(Window1::kClassName);
  if (main != nullptr && !main->IsClosing()) static_cast<Window1*>(main)->SaveForSession();
}
}  // namespace

void WatchSessionEnd() { fw::SessionEnd::Watch({.Quit = CloseMainWindow, .Save = SaveWithoutClosing}); }

void ReleaseModuleGlobals() {
  MenuBar1Instance.reset();
  FirstNameRandom.reset();
  LastNameRandom.reset();
  Directives.reset();
  HelpMenuBarInstance.reset();
  MessagesShown.clear();
}

bool StartForTesting() {
  if (!TakeSettingsFolder()) return false;
  WatchSessionEnd();
  InitializeAllClasses();
  InitializeApplication();
  fw::RunFrameworkInitialization(DefaultWindowCallback);
  fw::RuntimeStart();
  return true;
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
  fw::SessionEnd::Unwatch();
  ReleaseSettingsFolder();
}

}  // namespace vantory
