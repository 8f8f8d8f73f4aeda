#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Runtime.h"
#include "ScriptedDialogs.h"
#include "SharedWindows.h"
#include "Window.h"

namespace {

// The report of an unhandled error says what happens next: a handler's
// failure leaves the program running, a start-up failure ends the run.
TEST(RuntimeUnhandledExceptionTest, ReportSaysWhatHappensNext) {
  struct Row {
    std::string name;
    std::function<void()> report;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"an event handler's failure (through the dispatch)",
       [] { fw::Dispatch([] { throw fw::OutOfBoundsException("row 3"); }); },
       "An exception of class OutOfBoundsException: row 3 was not handled. "
       "The application keeps running."},
      {"a failure that ends the run",
       [] {
         fw::RuntimeUnhandledException(std::make_exception_ptr(fw::NilObjectException("no App")),
                                       fw::AfterReport::Quit);
       },
       "An exception of class NilObjectException: no App was not handled. "
       "The application will now quit."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto dialogs = std::make_unique<fw::ScriptedDialogs>();
    fw::ScriptedDialogs& shown = *dialogs;
    fw::SetDialogs(std::move(dialogs));
    row.report();
    EXPECT_EQ(shown.Messages, std::vector<std::string>{row.expected});
    fw::SetDialogs(nullptr);
  }
}

// A window still open when the process ends.
class Leftover : public fw::Window {
 public:
  static constexpr const char* kClassName = "Leftover.Leftover";
  Leftover() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Title = "Leftover", .Width = 200, .Height = 100}); }
};

// Qt's X11 plugin calls exit() when the display goes away, from inside the
// event loop: the program never reaches RuntimeExit. The open windows and
// the application object must then stay as they are, as a bare Qt
// program's do; destroyed among the static objects, after Qt's own, they
// crashed that exit.
TEST(RuntimeExitTest, AnExitFromInsideQtWithWindowsOpenEndsWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fw::Shared<Leftover>().Show();
        fw::ProcessPendingEvents();
        std::exit(1);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
