#pragma once

namespace vantory {

// The start-up sequence from process start to the event loop and back.
int Main(int argc, char** argv);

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

// Tests: the start-up steps without the event loop, and the way back.
void StartForTesting();
void ShutdownForTesting();

}  // namespace vantory
