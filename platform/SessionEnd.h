#pragma once

#include <functional>

namespace fw {

// How the desktop ends the program or asks it to save: SIGTERM, SIGHUP and
// SIGINT (a logout, a shutdown, a closed terminal, Ctrl+C) and the session
// manager's requests (XSMP: save yourself, die). An end is the user's quit:
// open dialogs are cancelled, and once no handler runs any more the Quit
// handler runs, once however many requests come; the event loop then ends
// even if that handler failed on the way. A save request runs the
// Save handler as soon as no handler runs, and ends nothing.
//
// Nobody is there to answer during an end or a save request: from an end
// request on, and while Save runs, dialogs are not shown. Messages go to
// standard error (the session's log), questions count as cancelled and file
// and print dialogs as closed.
namespace SessionEnd {

struct Handlers {
  std::function<void()> Quit;
  std::function<void()> Save;
};

// Starts watching; call after RuntimeInit. A signal that
// the process was started ignoring (nohup, or a background job's SIGINT)
// stays ignored.
void Watch(Handlers handlers);
// Stops watching and gives the signals back their earlier handling.
void Unwatch();

// What the signals and the session manager's requests run; tests call them.
void RequestQuit();
void RequestSave();

// An end was asked for: the program is on its way out.
bool Ending();
// Dialogs must not wait for a user: an end, or a save request running.
bool Unattended();

}  // namespace SessionEnd
}  // namespace fw
