#include "Runtime.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <typeinfo>

#include "Application.h"
#include "Dialogs.h"
#include "SharedWindows.h"
#include "Style.h"

namespace fw {
namespace {

struct RuntimeState {
  // What Qt is given for a command line: the program's name alone. The
  // program reads no command line, so Qt's own options (-platform,
  // -reverse, ...) must not take effect either. Qt keeps a reference to
  // the count for its whole life.
  std::string programName;
  int qtArgc = 1;
  char* qtArgv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> qtApp;
  std::function<void()> defaultWindowCallback;
  bool quitRequested = false;
  int exitCode = 0;
};

// Never destroyed, for the same reason as the window lists: at an exit()
// from inside Qt the application object stays, as a bare Qt program's does;
// RuntimeExit ends it on the normal way out.
RuntimeState& State() {
  static auto* state = new RuntimeState;
  return *state;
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

// The running handler: how deep the dispatch is, since when the outermost
// handler runs, and whether it shows the wait cursor.
struct BusyState {
  int depth = 0;
  // Handlers on the stack, those waiting in a dialog's loop included.
  int running = 0;
  std::chrono::steady_clock::time_point since;
  bool waitCursor = false;
  // The clock is read every `stride` calls of the hook: every call while
  // each step of the loop is slow (a few huge names), every few hundred
  // while steps are quick (ten million short ones), so it stays cheap and
  // is read about once a millisecond either way.
  unsigned ticks = 0;
  unsigned stride = 1;
  std::chrono::steady_clock::time_point checked;
  std::chrono::milliseconds delay{500};
};

BusyState& Busy() {
  static BusyState busy;
  return busy;
}

void StartTiming(BusyState& busy) {
  busy.since = busy.checked = std::chrono::steady_clock::now();
  busy.ticks = 0;
  busy.stride = 1;
}

void HideWaitCursor() {
  BusyState& busy = Busy();
  if (!busy.waitCursor) return;
  busy.waitCursor = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace

void BackgroundTask() {
  BusyState& busy = Busy();
  if (busy.depth == 0 || busy.waitCursor || ++busy.ticks < busy.stride) return;
  busy.ticks = 0;
  const auto now = std::chrono::steady_clock::now();
  busy.stride = now - busy.checked < std::chrono::milliseconds(1) ? std::min(busy.stride * 2, 256u)
                                                                   : std::max(busy.stride / 2, 1u);
  busy.checked = now;
  if (now - busy.since < busy.delay || !qApp) return;
  busy.waitCursor = true;
  // Applied to every window of the program at once; Qt sends each window's
  // new cursor to the display server at once, no event loop needed (the
  // end-to-end test watches it arrive).
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

HandlerTimer::HandlerTimer() noexcept {
  BusyState& busy = Busy();
  ++busy.running;
  if (busy.depth++ == 0) StartTiming(busy);
}

HandlerTimer::~HandlerTimer() {
  --Busy().running;
  if (--Busy().depth == 0) HideWaitCursor();
}

bool HandlerRunning() { return Busy().running > 0; }

UserWait::UserWait() noexcept : outerDepth_(Busy().depth) {
  HideWaitCursor();
  Busy().depth = 0;
}

UserWait::~UserWait() {
  BusyState& busy = Busy();
  busy.depth = outerDepth_;
  StartTiming(busy);
}

void SetWaitCursorDelayForTesting(int milliseconds) { Busy().delay = std::chrono::milliseconds(milliseconds); }

void RuntimeInit(int argc, char** argv) {
  RuntimeState& state = State();
  if (state.qtApp) return;
  state.programName = argc > 0 && argv[0] != nullptr ? argv[0] : "vantory";
  state.qtArgc = 1;
  state.qtArgv[0] = state.programName.data();
  state.qtApp = std::make_unique<QApplication>(state.qtArgc, state.qtArgv);
  QApplication::setApplicationName("Vantory");
  QApplication::setApplicationVersion(VANTORY_VERSION);
  // Closing the main window ends the program through its own Close event,
  // not through Qt's last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);
  AdjustStyle();
}

void RunFrameworkInitialization(std::function<void()> defaultWindowCallback) {
  State().defaultWindowCallback = std::move(defaultWindowCallback);
}

void RuntimeStart() {
  // Start-up builds windows as a handler does: nothing may close them under it.
  struct Running {
    Running() { ++Busy().running; }
    ~Running() { --Busy().running; }
  } running;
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

void RuntimeUnhandledException(std::exception_ptr error, AfterReport after) {
  const char* outcome = after == AfterReport::KeepRunning ? " was not handled. The application keeps running."
                                                          : " was not handled. The application will now quit.";
  // Reporting must never throw in turn: it runs where nothing catches.
  try {
    TheDialogs().MsgBox("An exception of class " + Describe(error) + outcome);
  } catch (...) {
  }
}

int RuntimeExit() {
  // Windows left open at quit go first, while Qt still exists; nothing else
  // would destroy them, nor the application object after them.
  SharedWindows::DestroyAll();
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
