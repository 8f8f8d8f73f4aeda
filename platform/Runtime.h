#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace fw {

// Errors the layer raises. Nothing in the program catches them; the event
// dispatch reports them and the program goes on.
class RuntimeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutOfBoundsException : public RuntimeException {
 public:
  explicit OutOfBoundsException(const std::string& what = "Out of bounds")
      : RuntimeException(what) {}
};

class NilObjectException : public RuntimeException {
 public:
  explicit NilObjectException(const std::string& what = "Nil object")
      : RuntimeException(what) {}
};

// Creates the Qt application object. Call once, before anything else. Qt
// sees the program's name only, never the rest of the command line.
void RuntimeInit(int argc, char** argv);

// Remembers the callback that finds or creates the default window.
void RunFrameworkInitialization(std::function<void()> defaultWindowCallback);

// Raises the application's Open event, then calls the default-window
// callback; what RuntimeRun does before it enters the event loop. Tests call
// it to start the program without a blocking loop.
void RuntimeStart();

// RuntimeStart, then the event loop until Quit.
void RuntimeRun();

// Asks the event loop to end. Safe to call before the loop runs.
void Quit(int code = 0);
bool QuitRequested();

// What follows the report of an unhandled exception: an event handler's
// failure leaves the program running; a failure during start-up ends it.
enum class AfterReport { KeepRunning, Quit };

// Reports an exception that nothing handled (a message box naming the
// error and what happens next) and returns.
void RuntimeUnhandledException(std::exception_ptr error,
                               AfterReport after = AfterReport::KeepRunning);

// The exit status for main, after the event loop has ended.
int RuntimeExit();

// The background-task hook, called from the program's long loops. It
// processes no events, so handlers cannot be re-entered from inside their
// own loops; it only shows the wait cursor once the running handler has
// taken about half a second.
void BackgroundTask();

// Times the outermost running handler; the wait cursor it may have shown
// goes when the handler returns.
class HandlerTimer {
 public:
  HandlerTimer() noexcept;
  ~HandlerTimer();
  HandlerTimer(const HandlerTimer&) = delete;
  HandlerTimer& operator=(const HandlerTimer&) = delete;
};

// True while an event handler or the start-up runs, also while it waits
// for a dialog: a window must not be closed under it then.
bool HandlerRunning();

// Held while a modal dialog waits for the user: waiting is not running, so
// the wait cursor goes and the handler's time starts again afterwards.
class UserWait {
 public:
  UserWait() noexcept;
  ~UserWait();
  UserWait(const UserWait&) = delete;
  UserWait& operator=(const UserWait&) = delete;

 private:
  int outerDepth_;
};

// For tests: how long a handler runs before the wait cursor shows.
void SetWaitCursorDelayForTesting(int milliseconds);

// Runs one event handler. Whatever escapes it is reported, never passed on:
// no exception may cross a Qt slot.
template <typename F>
void Dispatch(F&& handler) noexcept {
  HandlerTimer timer;
  try {
    handler();
  } catch (...) {
    RuntimeUnhandledException(std::current_exception());
  }
}

// For tests: forget a requested quit.
void ResetQuitForTesting();

}  // namespace fw

namespace fw {
// Runs the Qt work that is waiting (queued calls, deferred deletes) without
// blocking; for tests and benchmarks that drive the program without a loop.
void ProcessPendingEvents();
}  // namespace fw
