/*
 * Implements the ProgramTest fixture's steps. SetUp installs scripted dialogs before anything can
 * ask a question, then starts the program unless a test cleared startInSetUp_ to start it later
 * itself. TearDown shuts down only what was started and collects retired windows. It then checks
 * that no window stayed live and no dialog came unscripted, and resets the test clock and the
 * dialogs for the next test.
 */
#include "ProgramFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Date.h"
#include "Dialogs.h"
#include "Menus.h"
#include "Runtime.h"
#include "Startup.h"

void ProgramTest::SetUp() {
  auto dialogs = std::make_unique<fw::ScriptedDialogs>();
  // The raw pointer is kept before ownership moves to fw::SetDialogs; TearDown clears it together
  // with the installed dialogs.
  dialogs_ = dialogs.get();
  fw::SetDialogs(std::move(dialogs));
  if (startInSetUp_) Start();
}

void ProgramTest::Start() {
  // A failed ASSERT here returns from Start only, so a test that calls Start itself goes on unless
  // it checks the outcome.
  ASSERT_FALSE(started_);
  started_ = vantory::StartForTesting();
  ASSERT_TRUE(started_) << "start-up found the settings folder held";
  ProcessEvents();
}

void ProgramTest::CloseMainWindow() {
  for (fw::Window* w : fw::SharedWindows::Live())
    if (w->ClassName() == "Window1.Window1") {
      w->Close();
      break;
    }
  ProcessEvents();
}

bool ProgramTest::Choose(fw::Window& front, const std::string& itemName) {
  bool chosen = false;
  // The menu choice runs through fw::Dispatch and reports back through the captured flag; pending
  // events then run, so the item's effects are done before Choose returns.
  fw::Dispatch([&] { chosen = fw::Menus::Choose(&front, itemName); });
  ProcessEvents();
  return chosen;
}

void ProgramTest::ProcessEvents() { fw::ProcessPendingEvents(); }

std::vector<std::string> ProgramTest::FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void ProgramTest::TearDown() {
  if (started_) vantory::ShutdownForTesting();
  started_ = false;
  fw::SharedWindows::CollectRetired();
  EXPECT_TRUE(fw::SharedWindows::Live().empty()) << "a window was left open";
  EXPECT_TRUE(dialogs_->Unexpected.empty())
      << "unexpected dialog: " << (dialogs_->Unexpected.empty() ? "" : dialogs_->Unexpected.front());
  fw::Date::SetClockForTesting(std::nullopt);
  fw::SetDialogs(nullptr);
  dialogs_ = nullptr;
}
