#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Graphics.h"
#include "RecordingGraphics.h"
#include "ScriptedDialogs.h"
#include "SharedWindows.h"
#include "TestFolders.h"
#include "Window.h"

// Starts the program in-process, as main does but without the blocking
// event loop, with scripted dialogs; shuts it down after each test,
// releasing every module global and shared window, and checks that no
// dialog came unexpected and no window is left.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program (preferences, generators, main window, tables).
  // Tests that need files in place before start-up write them first and
  // call Start themselves; set startInSetUp_ = false in the constructor.
  void Start();
  // Closes the main window as the user does (which stores and quits).
  void CloseMainWindow();

  fw::ScriptedDialogs& dialogs() { return *dialogs_; }
  // Chooses a menu item of a window's bar as the user does; False when the
  // item was not enabled.
  bool Choose(fw::Window& front, const std::string& itemName);
  // Lets queued Qt work run (batched list updates, deferred deletes).
  void ProcessEvents();

  // A "Save unsuccessful!" message that names the file and says why.
  static bool SaysSaveUnsuccessful(const std::string& message, const std::string& path) {
    const std::string start = "Save unsuccessful!\n\n" + path + ": ";
    return message.size() > start.size() && message.compare(0, start.size(), start) == 0;
  }

  // The names of the files in a folder, sorted.
  static std::vector<std::string> FolderListing(const std::string& folder);

  bool startInSetUp_ = true;
  bool started_ = false;
  fw::ScriptedDialogs* dialogs_ = nullptr;
};
