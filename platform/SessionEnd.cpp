#include "SessionEnd.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "Runtime.h"

namespace fw::SessionEnd {
namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// The write end of the socket pair: all a signal handler touches.
int signalWriteFd = -1;

void OnSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // Non-blocking: a flood of signals fills the socket and is dropped, one
  // byte waiting is enough.
  [[maybe_unused]] const ssize_t written = ::write(signalWriteFd, &byte, 1);
  errno = saved;
}

// The session manager's die message reaches the program as a Quit event,
// on which Qt closes every window, wherever the event loop is.
class QuitEventFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp || event->type() != QEvent::Quit) return false;
    RequestQuit();
    return true;
  }
};

struct State {
  Handlers handlers;
  int fds[2] = {-1, -1};
  // Children of the Qt application, so that they go with it at the exit;
  // the signal handlers stay to the end, writing where nobody reads.
  QPointer<QSocketNotifier> notifier;
  QPointer<QuitEventFilter> filter;
  QPointer<QObject> context;  // of the session manager's connection
  std::array<struct sigaction, kSignals.size()> previous{};
  std::array<bool, kSignals.size()> handled{};
  bool ending = false;
  bool savePending = false;
  int saving = 0;
};

State& TheState() {
  static auto* state = new State;
  return *state;
}

// Nothing of the program is on the stack: no handler runs, no dialog or
// drag waits in a loop of its own. Only then may a window close.
bool Idle() { return !HandlerRunning() && QThread::currentThread()->loopLevel() <= 1; }

// Runs the work once the program is idle: at once if it is, else as soon
// as the handlers on the stack have returned.
void WhenIdle(std::function<void()> work) {
  if (Idle()) {
    work();
    return;
  }
  QTimer::singleShot(10, qApp, [work = std::move(work)]() mutable { WhenIdle(std::move(work)); });
}

// Closes open menus and cancels every modal dialog, the newest first; each
// dialog's loop returns to the handler that opened it once control gets
// back there.
void CancelDialogs() {
  for (int guard = 0; guard < 100; ++guard) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      continue;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  }
}

void DrainSignals() {
  char bytes[64];
  while (::read(TheState().fds[1], bytes, sizeof bytes) > 0) {
  }
  RequestQuit();
}

bool MakeSocketPair(State& state) {
  if (state.fds[0] >= 0) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, state.fds) != 0) return false;
  signalWriteFd = state.fds[0];
  return true;
}

}  // namespace

void Watch(Handlers handlers) {
  State& state = TheState();
  state.handlers = std::move(handlers);
  state.ending = false;
  state.savePending = false;
  if (qApp == nullptr || state.notifier || !MakeSocketPair(state)) return;

  state.notifier = new QSocketNotifier(state.fds[1], QSocketNotifier::Read, qApp);
  QObject::connect(state.notifier, &QSocketNotifier::activated, state.notifier, [] { DrainSignals(); });
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction current {};
    ::sigaction(kSignals[i], nullptr, &current);
    // Started ignoring it (nohup, a background job): the starter's wish.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    state.handled[i] = ::sigaction(kSignals[i], &action, &state.previous[i]) == 0;
  }

  state.filter = new QuitEventFilter;
  state.filter->setParent(qApp);
  qApp->installEventFilter(state.filter);
  // Qt 6 closes no window on a save request by itself (there is no
  // fallback session management any more); saving is all it does here.
  state.context = new QObject(qApp);
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, state.context,
                   [](QSessionManager&) { RequestSave(); }, Qt::DirectConnection);
}

void Unwatch() {
  State& state = TheState();
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (state.handled[i]) ::sigaction(kSignals[i], &state.previous[i], nullptr);
    state.handled[i] = false;
  }
  delete state.notifier;
  delete state.filter;
  delete state.context;
  state.handlers = {};
  state.ending = false;
  state.savePending = false;
}

void RequestQuit() {
  State& state = TheState();
  // A second signal, or the session manager's die after a signal: the
  // quit under way is the one.
  if (state.ending) return;
  state.ending = true;
  CancelDialogs();
  WhenIdle([] {
    // Unwatch (a test's end) forgets a request still waiting.
    if (!TheState().ending || QuitRequested()) return;
    if (auto quit = TheState().handlers.Quit) Dispatch(quit);
    // The session ends the program even when its quit failed on the way.
    if (!QuitRequested()) fw::Quit(0);
  });
}

void RequestSave() {
  State& state = TheState();
  if (state.ending || state.savePending) return;
  state.savePending = true;
  WhenIdle([] {
    State& state = TheState();
    if (!state.savePending) return;
    state.savePending = false;
    // An end that came meanwhile stores everything itself.
    if (state.ending || QuitRequested() || !state.handlers.Save) return;
    ++state.saving;
    Dispatch(state.handlers.Save);
    --state.saving;
  });
}

bool Ending() { return TheState().ending; }
bool Unattended() { return TheState().ending || TheState().saving > 0; }

}  // namespace fw::SessionEnd
