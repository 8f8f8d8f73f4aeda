#pragma once

namespace vantory {

// The start-up sequence from process start to the event loop and back.
int Main(int argc, char** argv);

// Takes the settings folder for this copy of the program until
// ReleaseSettingsFolder. False when another running copy has it, or
// another machine's copy may have it: the user has been told, and this copy
// must end without opening a window or writing anything.
bool TakeSettingsFolder();
void ReleaseSettingsFolder();

// The desktop's ways to end the program (signals, the session manager's
// die) take the user's quit, closing the main window; its request to save
// stores what that close stores and leaves every window open.
void WatchSessionEnd();

void InitializeAllClasses();
// Creates the application object and its menu handlers, prepares the user
// interface and runs the event loop; whatever escapes is reported.
void StartApplication();
void InitializeApplication();
void CreateAppObject();
void InstallAppMenuHandlers();
void DefaultWindowCallback();
void OpenDefaultWindow();
// Releases the module-level objects in their fixed order.
void ReleaseModuleGlobals();

// Tests: the start-up steps without the event loop (false, having done
// nothing else, when another copy holds the settings folder), and the way
// back.
bool StartForTesting();
void ShutdownForTesting();

}  // namespace vantory
