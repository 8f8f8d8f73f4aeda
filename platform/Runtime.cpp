#include "Runtime.h"

#include <QApplication>
#include <QTimer>
#include <memory>
#include <typeinfo>

#include "Application.h"
#include "Dialogs.h"
#include "SharedWindows.h"

namespace fw {
namespace {

struct RuntimeState {
  std::unique_ptr<QApplication> qtApp;
  std::function<void()> defaultWindowCallback;
  bool quitRequested = false;
  int exitCode = 0;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const OutOfBoundsException& e) {
    return std::string("OutOfBoundsException: ") + e.what();
  } catch (const NilObjectException& e) {
    return std::string("NilObjectException: ") + e.what();
  } catch (const std::exception& e) {
    return std::string(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

void RuntimeInit(int& argc, char** argv) {
  RuntimeState& state = State();
  if (state.qtApp) return;
  state.qtApp = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName("Vantory");
  QApplication::setApplicationVersion(VANTORY_VERSION);
  // Closing the main window ends the program through its own Close event,
  // not through Qt's last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);
}

void RunFrameworkInitialization(std::function<void()> defaultWindowCallback) {
  State().defaultWindowCallback = std::move(defaultWindowCallback);
}

void RuntimeStart() {
  // The application's Open event comes before the default-window callback:
  // the main window needs the preferences that Open reads.
  if (Application* app = TheApplication()) app->Event_Open();
  if (auto callback = State().defaultWindowCallback) callback();
}

void RuntimeRun() {
  RuntimeStart();
  SharedWindows::CollectRetired();
  if (State().quitRequested) return;
  QApplication::exec();
  SharedWindows::CollectRetired();
}

void Quit(int code) {
  State().quitRequested = true;
  State().exitCode = code;
  QCoreApplication::exit(code);
}

bool QuitRequested() { return State().quitRequested; }

void ResetQuitForTesting() {
  State().quitRequested = false;
  State().exitCode = 0;
}

void RuntimeUnhandledException(std::exception_ptr error) {
  // Reporting must never throw in turn: it runs where nothing catches.
  try {
    TheDialogs().MsgBox("An exception of class " + Describe(error) +
                        " was not handled. The application keeps running.");
  } catch (...) {
  }
}

int RuntimeExit() {
  // Windows left open at quit would otherwise be destroyed with the static
  // objects, after Qt is gone, and crash the process on its way out.
  SharedWindows::DestroyAll();
  // Qt must go before main returns: it keeps a reference to main's argc.
  State().qtApp.reset();
  return State().exitCode;
}

}  // namespace fw

namespace fw {
void ProcessPendingEvents() {
  QCoreApplication::sendPostedEvents(nullptr, 0);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SharedWindows::CollectRetired();
}
}  // namespace fw
