/*
 * Drives the update check end to end without the real site: each fixture test points the check at
 * a local TestServer through SetUpdateHostForTesting, opens the self-test window and pushes its
 * button to reach the update window, then runs the event loop with WaitFor until an outcome shows.
 * Outcomes are read from the recorded dialogs (plain messages, message dialogs whose answers are
 * queued before the check starts, opened URLs and beeps) and from which shared windows are still
 * open. Every test begins with version 3.1.4 in use, and tear-down stops the server and clears the
 * host override. Table-driven tests call Reset between rows so that one row's windows and
 * recordings never reach the next. The returnValue table runs on the static cutter alone, with no
 * window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "App.h"
#include "Dialogs.h"
#include "ProgramFixture.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "Startup.h"
#include "TestFolders.h"
#include "TestServer.h"
#include "UpdateHost.h"
#include "selfTest.h"
#include "Window1.h"
#include "updateWindow.h"

namespace {

using testing_support::HTTPReply;
using testing_support::TestServer;
using vantory::updateWindow;

// The whole text of the one plain message a current version gives; tests compare the full Messages
// list against it, so any extra message also fails them.
constexpr const char* kCurrentMessage =
    "You are using the current version. No update is available.";

// compare clips the length to what text holds, so a text shorter than prefix compares unequal
// instead of reading past its end.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The code is appended as a decimal number, so code -1 gives a message ending in "(Code: -1)".
std::string ErrorMessage(int code) {
  return "There was a communication error with the website. Please try again later. (Code: " +
         std::to_string(code) + ")";
}

// Values go in unescaped, so tests can put markup, stray bytes or spaces inside them; an empty
// freeElement leaves the Free element out entirely.
std::string Document(const std::string& version, const std::string& description = "What's new",
                     const std::string& freeElement = "<Free>Yes</Free>") {
  return "<?xml version=\"1.0\"?>\n<Update>\n<CurrentVersion>" + version +
         "</CurrentVersion>\n<Description>" + description + "</Description>\n" + freeElement +
         "\n</Update>\n";
}

// The version in use in every test: three distinct fields, so a check that
// mixes them up is caught.
void UseVersion(int major, int minor, int bug) {
  // For 3, 1, 4 the short version is "3.1" and the long one "3.1.4 (test)"; the upgrade dialog
  // quotes the short one as the version in use.
  std::string shortVersion = std::to_string(major) + "." + std::to_string(minor);
  vantory::TheApp().SetVersion(major, minor, bug, shortVersion,
                               shortVersion + "." + std::to_string(bug) + " (test)");
}

class UpdateCheckTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseVersion(3, 1, 4);
  }

  // The program's tear-down runs first, while the server can still answer; the override is cleared
  // last so the next test starts without it.
  void TearDown() override {
    ProgramTest::TearDown();
    server_.Stop();
    vantory::SetUpdateHostForTesting(std::nullopt);
  }

  // Starts the server and points the check at it. Until a test gives it a
  // reply, the server answers nothing.
  bool Serve(const TestServer::Options& options, int timeoutMs = 0) {
    // A server that cannot start fails the test with its reason and returns false, so callers wrap
    // Serve in ASSERT_TRUE and stop there.
    if (!server_.Start(options)) {
      ADD_FAILURE() << server_.Why();
      return false;
    }
    // Tests that wait for a time-out pass a short timeoutMs such as 300, which keeps those rows
    // under a second; the others pass 0.
    vantory::SetUpdateHostForTesting(server_.Host(), timeoutMs);
    return true;
  }

  // As Check Now and then "Check for Updates" do: the self-test window is
  // there, and the update window is reached and shown.
  updateWindow& StartCheck() {
    // The menu item is chosen only when the self-test window is missing, so a second StartCheck
    // reuses the open one and just pushes its button again.
    if (!SelfTestOpen()) Choose(fw::Shared<vantory::Window1>(), "CheckforUpdateCheckNow");
    fw::Shared<vantory::selfTest>().PushButton1().Push();
    // The window is looked up among the shared windows, so a second call while it is open returns
    // the same object.
    return LiveUpdate();
  }

  // Lets the event loop run until cond holds or about ms have passed.
  bool WaitFor(const std::function<bool()>& cond, int ms = 5000) {
    // Polls in 10 ms steps, so the default 5000 allows at most 500 rounds. The last ProcessEvents
    // and test run even when ms is under 10, where the loop body never runs.
    for (int i = 0; i < ms / 10 && !cond(); ++i) {
      ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ProcessEvents();
    return cond();
  }

  // These report whether a window of that class is open now, not whether one was ever made, since
  // closed windows drop out of the shared list.
  static bool UpdateOpen() { return fw::SharedWindows::Find(updateWindow::kClassName); }
  static bool SelfTestOpen() { return fw::SharedWindows::Find(vantory::selfTest::kClassName); }
  static bool MainWindowOpen() { return fw::SharedWindows::Find("Window1.Window1"); }
  // Dereferences what Find returns, so callers use it only while an update window is known to be
  // open.
  static updateWindow& LiveUpdate() {
    return static_cast<updateWindow&>(*fw::SharedWindows::Find(updateWindow::kClassName));
  }

  // Between rows of a table: no window of the check left, nothing recorded.
  void Reset() {
    // ProcessEvents lets the events queued by the two closes run before the recordings are checked
    // and cleared.
    if (UpdateOpen()) LiveUpdate().Close();
    if (SelfTestOpen()) fw::Shared<vantory::selfTest>().Close();
    ProcessEvents();
    // Each row must leave no unexpected dialog and no unused queued answer. front() is reached
    // only on failure, when the list is not empty, because gtest evaluates streamed text only
    // then.
    EXPECT_TRUE(dialogs().Unexpected.empty()) << dialogs().Unexpected.front();
    EXPECT_EQ(dialogs().PendingAnswers(), 0u);
    // The recordings and the OnMsgBox hook are cleared, so the next row starts from zero beeps and
    // empty lists.
    dialogs().Messages.clear();
    dialogs().MessageDialogs.clear();
    dialogs().URLs.clear();
    dialogs().Unexpected.clear();
    dialogs().Beeps = 0;
    dialogs().OnMsgBox = nullptr;
  }

  // One server per fixture; after a row stops it, Serve may start it again, as the error table
  // does.
  TestServer server_;
};

// Cutting values out of the reply needs no window.

TEST(UpdateReturnValue, CutsTheFirstElementAsWritten) {
  // Ten mebibytes of 'x' check that tags are still found past, inside or after very long text.
  const std::string longLine(10 * 1024 * 1024, 'x');
  struct Row {
    std::string name;
    std::string text;
    std::string element;
    std::string expected;
  };
  // Each row pins one rule of returnValue: the first start tag counts, in any letter case, and the
  // value runs to the first end tag after it. The value is kept byte for byte, without trimming or
  // entity decoding. A missing or malformed tag gives an empty string.
  const std::vector<Row> rows = {
      {"both tags", "<a>x</a>", "a", "x"},
      {"empty element", "<a></a>", "a", ""},
      {"spaces and line breaks kept", "<a> x\r\n y\n </a>", "a", " x\r\n y\n "},
      {"first occurrence wins", "<a>1</a><a>2</a>", "a", "1"},
      {"end tag before the start tag is skipped", "</a>0<a>1</a>", "a", "1"},
      {"only an end tag before the start tag", "</a>0<a>1", "a", ""},
      {"no end tag", "<a>1 and the rest", "a", ""},
      {"neither tag", "no tags at all", "a", ""},
      {"empty text", "", "a", ""},
      {"start tag at the very end", "text<a>", "a", ""},
      {"only an end tag", "some text long enough</a>", "a", ""},
      {"start tag with an attribute is not found", "<a x=\"1\">1</a>", "a", ""},
      {"start tag with a space is not found", "< a>1</a>", "a", ""},
      {"end tag with a space is not found", "<a>1</ a>", "a", ""},
      {"other element's tags ignored", "<ab>1</ab><a>2</a>", "a", "2"},
      {"nested element of the same name", "<a><a>x</a></a>", "a", "<a>x"},
      {"entities not decoded", "<a>&lt;b&gt; &#65;</a>", "a", "&lt;b&gt; &#65;"},
      {"tags in any letter case", "<A>1</A>", "a", "1"},
      {"characters counted, not bytes", "\xC3\xA4\xE2\x82\xAC<a>\xC3\xBC\xF0\x9F\x98\x80</a>", "a",
       "\xC3\xBC\xF0\x9F\x98\x80"},
      {"stray bytes kept", "\xFF\xFE<a>\x80v\xC3</a>", "a", "\x80v\xC3"},
      {"NUL bytes kept", std::string("\0<a>\0x</a>", 10), "a", std::string("\0x", 2)},
      {"10 MB line before the element", longLine + "<a>1.2.3</a>", "a", "1.2.3"},
      {"10 MB value", "<a>" + longLine + "</a>", "a", longLine},
      {"10 MB line after a start tag without end", "<a>" + longLine, "a", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(updateWindow::returnValue(row.text, row.element), row.expected);
  }
}

// Quitting with help, about box, self-test and a check under way: main's
// last steps run in a process of its own, whose static objects then go as
// at any exit. A window destroyed after Qt crashed that exit. Exit 2 to 4:
// the scene could not be set up.
TEST_F(UpdateCheckTest, QuitWithWindowsOpenAndACheckInFlightExitsCleanly) {
  // The threadsafe style re-runs the test binary for the child, so the child builds its own
  // server, windows and event loop from scratch.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child checks that no answer has come yet, then closes the main window, releases module
  // globals and exits with RuntimeExit's status. The server stops only after that, so the check is
  // still pending while the runtime shuts down.
  EXPECT_EXIT(
      {
        if (!Serve({})) std::exit(2);
        StartCheck();
        if (!WaitFor([&] { return server_.Requests() == 1; })) std::exit(3);
        fw::Window& main = fw::Shared<vantory::Window1>();
        Choose(main, "HelpShow");
        Choose(main, "HelpAbout");
        const bool allOpen = UpdateOpen() && SelfTestOpen() && fw::SharedWindows::Find("Help.Help") &&
                             fw::SharedWindows::Find("AboutBox.AboutBox");
        if (!allOpen || server_.Answered() != 0) std::exit(4);
        CloseMainWindow();
        vantory::ReleaseModuleGlobals();
        const int status = fw::RuntimeExit();
        server_.Stop();
        std::exit(status);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(UpdateCheckTest, SendsExactlyTheVersionDocumentRequest) {
  ASSERT_TRUE(Serve({}));
  updateWindow& w = StartCheck();

  ASSERT_TRUE(WaitFor([&] { return server_.Requests() == 1; }));
  // The request must match byte for byte: HTTP/1.0, a Host header with the server's Host() value,
  // and only the Accept and Accept-Language headers after it.
  EXPECT_EQ(server_.Request(1), "GET /Updates/names.xml HTTP/1.0\r\nHost: " + server_.Host() +
                                    "\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n");
  EXPECT_EQ(w.Title(), "Update");
  EXPECT_EQ(w.StaticText1().Text(), "Checking for update...");
  // Asserted while the request is still pending, with no reply set on the server.
  EXPECT_EQ(w.ProgressBar1().Maximum(), 0);
  EXPECT_TRUE(w.ProgressBar1().Visible());
  EXPECT_EQ(w.PushButton1().Caption(), "Cancel");
  EXPECT_TRUE(SelfTestOpen());
}

TEST_F(UpdateCheckTest, ReturnAndEscapeCancelAndTheNextCheckAsksAgain) {
  ASSERT_TRUE(Serve({}));
  StartCheck();
  ASSERT_TRUE(WaitFor([&] { return server_.Requests() == 1; }));
  // Cancel comes first; in the second round Return presses the default button. Each must close
  // only the update window, and the second request count shows that a new check was sent rather
  // than the old one reused.
  LiveUpdate().PressCancelButton();
  EXPECT_FALSE(UpdateOpen());
  EXPECT_TRUE(SelfTestOpen());

  StartCheck();
  ASSERT_TRUE(WaitFor([&] { return server_.Requests() == 2; }));
  LiveUpdate().PressDefaultButton();
  EXPECT_FALSE(UpdateOpen());
  EXPECT_TRUE(SelfTestOpen());
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_EQ(dialogs().Beeps, 0);
}

TEST_F(UpdateCheckTest, SecondCheckWhileOpenSendsNoSecondRequest) {
  ASSERT_TRUE(Serve({}));
  updateWindow& first = StartCheck();
  updateWindow& second = StartCheck();
  // A second StartCheck while the window is open must return the very same window.
  EXPECT_EQ(&first, &second);

  ASSERT_TRUE(WaitFor([&] { return server_.Requests() >= 1; }));
  // The 300 ms wait is expected to run out; a second request within it would mean the second
  // StartCheck began another check.
  EXPECT_FALSE(WaitFor([&] { return server_.Requests() >= 2; }, 300));
  int updateWindows = 0;
  // Counts every live window of the class, so a duplicate that Find would hide behind the first
  // match is still caught.
  for (fw::Window* w : fw::SharedWindows::Live())
    if (w->ClassName() == updateWindow::kClassName) ++updateWindows;
  EXPECT_EQ(updateWindows, 1);
}

// The window goes away while the request runs; the answer that comes later
// (a current version, or the time-out) must not reach its handlers.
TEST_F(UpdateCheckTest, ClosingDuringTheRequestRaisesNothingAfterwards) {
  struct Row {
    std::string name;
    bool answers;
    int timeoutMs;
  };
  const std::vector<Row> rows = {
      {"reply arrives after the close", true, 0},
      {"time-out falls after the close", false, 300},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The server holds its answer for 300 ms so the window can close first. The time-out row sets
    // no reply, so the check's own 300 ms time-out falls after the close.
    ASSERT_TRUE(Serve({.delayMs = 300}, row.timeoutMs));
    if (row.answers) server_.Reply(HTTPReply(200, Document("3.1.4")));
    StartCheck();
    ASSERT_TRUE(WaitFor([&] { return server_.Requests() == 1; }));
    LiveUpdate().Close();

    // Past the moment the outcome would have come.
    if (row.answers) EXPECT_TRUE(WaitFor([&] { return server_.Answered() == 1; }));
    // WaitFor with a condition that is never true works as a pause that keeps events flowing: 200
    // ms after the reply, or time-out plus 200 ms, gives a stray handler time to act.
    WaitFor([] { return false; }, row.answers ? 200 : row.timeoutMs + 200);
    EXPECT_TRUE(dialogs().Messages.empty());
    EXPECT_EQ(dialogs().Beeps, 0);
    EXPECT_FALSE(UpdateOpen());
    EXPECT_TRUE(SelfTestOpen()) << "a late outcome closed the self-test window";
    Reset();
  }
}

TEST_F(UpdateCheckTest, CurrentVersionReportsItAndClosesBothWindows) {
  ASSERT_TRUE(Serve({}));
  server_.Reply(HTTPReply(200, Document("3.1.4")));
  std::string labelDuringMessage;
  bool barVisibleDuringMessage = true;
  bool bothOpenDuringMessage = false;
  // The hook runs while the message is shown. It captures the label, the bar and that both windows
  // are still open at that moment, which the later checks could no longer see.
  dialogs().OnMsgBox = [&](const std::string&) {
    labelDuringMessage = LiveUpdate().StaticText1().Text();
    barVisibleDuringMessage = LiveUpdate().ProgressBar1().Visible();
    bothOpenDuringMessage = UpdateOpen() && SelfTestOpen();
  };
  StartCheck();

  ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{kCurrentMessage});
  EXPECT_EQ(labelDuringMessage, "This version is current.");
  EXPECT_FALSE(barVisibleDuringMessage);
  EXPECT_TRUE(bothOpenDuringMessage);
  EXPECT_FALSE(SelfTestOpen());
  EXPECT_TRUE(MainWindowOpen());
  EXPECT_TRUE(dialogs().MessageDialogs.empty());
  EXPECT_EQ(dialogs().Beeps, 0);
}

// A server that keeps the connection open ends its reply by its length or
// its chunks: the check reads the document then, not at the 30 s time-out.
TEST_F(UpdateCheckTest, WholeDocumentOnAKeptOpenConnectionIsReadAtOnce) {
  const std::string document = Document("3.1.4");
  const std::size_t half = document.size() / 2;
  // Frames bytes as one HTTP chunk: size in lower-case hex, CRLF, the bytes, CRLF. A 26-byte piece
  // therefore starts with "1a\r\n".
  auto chunk = [](const std::string& bytes) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx", bytes.size());
    return std::string(size) + "\r\n" + bytes + "\r\n";
  };
  struct Row {
    std::string name;
    std::string reply;
  };
  const std::vector<Row> rows = {
      {"with a Content-Length", HTTPReply(200, document)},
      {"in chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        chunk(document.substr(0, half)) + chunk(document.substr(half)) +
                        "0\r\n\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // End::Open keeps the connection open after the reply, so only Content-Length or the final
    // zero-size chunk can tell the check that the document is complete.
    ASSERT_TRUE(Serve({.end = TestServer::End::Open}));
    server_.Reply(row.reply);
    StartCheck();

    // The 5 s limit is far below the 30 s time-out, so passing shows the end was found from the
    // reply itself.
    ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }, 5000));
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{kCurrentMessage});
    EXPECT_FALSE(SelfTestOpen());
    Reset();
  }
}

TEST_F(UpdateCheckTest, AutomaticCheckReportsCurrentVersionWithoutMessage) {
  ASSERT_TRUE(Serve({}));
  server_.Reply(HTTPReply(200, Document("3.1.4")));
  // The reply cannot come before the event loop runs again.
  StartCheck().automaticCheck = true;

  // Closing with no message shows that the automatic flag silenced the current-version notice
  // while still closing the check's windows.
  ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_FALSE(SelfTestOpen());
}

TEST_F(UpdateCheckTest, VersionsComparedFieldByField) {
  struct Row {
    std::string name;
    int major, minor, bug;
    std::string remote;
    bool current;
  };
  // Fields compare as numbers, one by one; a missing third field counts as 0 and a fourth is
  // ignored. Leading spaces and trailing letters in a field are tolerated, but a leading letter is
  // not, and empty text never matches.
  const std::vector<Row> rows = {
      {"same three fields", 3, 1, 4, "3.1.4", true},
      {"higher third field", 3, 1, 4, "3.1.5", false},
      {"lower third field", 3, 1, 4, "3.1.3", false},
      {"higher major", 3, 1, 4, "4.1.4", false},
      {"lower minor", 3, 1, 4, "3.0.4", false},
      {"minor and third swapped", 3, 1, 4, "3.4.1", false},
      {"two fields, third in use 0", 3, 1, 0, "3.1", true},
      {"two fields, third in use not 0", 3, 1, 4, "3.1", false},
      {"four fields, the fourth ignored", 3, 1, 4, "3.1.4.9", true},
      {"compared as numbers", 3, 1, 4, "03.01.004", true},
      {"spaces around fields go to Val", 3, 1, 4, " 3 .1 . 4 ", true},
      {"trailing letters after the number", 3, 1, 4, "3.1.4beta", true},
      {"letter before the number", 3, 1, 4, "v3.1.4", false},
      {"empty version text", 3, 1, 4, "", false},
  };
  ASSERT_TRUE(Serve({}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row sets its own version in use, so the fixture's 3.1.4 is only the starting value.
    UseVersion(row.major, row.minor, row.bug);
    server_.Reply(HTTPReply(200, Document(row.remote)));
    // An answer is queued only when an upgrade dialog is expected; Reset fails the row if a queued
    // answer goes unused.
    if (!row.current) dialogs().AnswerMessageDialog(fw::MessageDialogResult::Cancel);
    StartCheck();

    ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
    // A current version closes the self-test window as well, while an offer leaves it open.
    if (row.current) {
      EXPECT_EQ(dialogs().Messages, std::vector<std::string>{kCurrentMessage});
      EXPECT_TRUE(dialogs().MessageDialogs.empty());
      EXPECT_FALSE(SelfTestOpen());
    } else {
      EXPECT_TRUE(dialogs().Messages.empty());
      ASSERT_EQ(dialogs().MessageDialogs.size(), 1u);
      EXPECT_TRUE(StartsWith(dialogs().MessageDialogs[0].Message,
                             "Version " + row.remote + " is now available. "))
          << dialogs().MessageDialogs[0].Message;
      EXPECT_TRUE(SelfTestOpen());
    }
    Reset();
  }
}

TEST_F(UpdateCheckTest, UpgradeDialogWordingFollowsFree) {
  // The short version, 3.1, is quoted as the one in use.
  const std::string freeWords =
      "Version 3.2.0 is now available. (You are using version 3.1.) This is a free upgrade. "
      "Would you like to automatically download this update (using your web browser)?";
  const std::string paidWords =
      "Version 3.2.0 is now available. (You are using version 3.1.) This is a paid upgrade. "
      "Would you like to automatically download the trial version (using your web browser)?";
  struct Row {
    std::string name;
    std::string freeElement;
    bool free;
  };
  // Free counts only when the value is exactly "yes" in some letter case, inside a bare start tag
  // followed by an end tag. A space, an attribute or a missing end tag makes the upgrade paid.
  const std::vector<Row> rows = {
      {"Yes", "<Free>Yes</Free>", true},
      {"yes", "<Free>yes</Free>", true},
      {"YES", "<Free>YES</Free>", true},
      {"no", "<Free>no</Free>", false},
      {"empty", "<Free></Free>", false},
      {"missing", "", false},
      {"Yes with a space is not trimmed", "<Free> Yes</Free>", false},
      {"Yes without an end tag", "<Free>Yes", false},
      {"Yes with an attribute", "<Free paid=\"no\">Yes</Free>", false},
  };
  ASSERT_TRUE(Serve({}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server_.Reply(HTTPReply(200, Document("3.2.0", "What's new", row.freeElement)));
    dialogs().AnswerMessageDialog(fw::MessageDialogResult::Cancel);
    StartCheck();

    ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
    ASSERT_EQ(dialogs().MessageDialogs.size(), 1u);
    const fw::MessageDialog& d = dialogs().MessageDialogs[0];
    // A default-built MessageDialog supplies the action and cancel captions and visibility that
    // the check is expected to leave unchanged.
    const fw::MessageDialog defaults;
    EXPECT_EQ(d.Message, row.free ? freeWords : paidWords);
    EXPECT_EQ(d.Title, "New version available!");
    EXPECT_EQ(d.Explanation, "What's new");
    EXPECT_EQ(static_cast<int>(d.Icon), 3);
    EXPECT_EQ(d.ActionButton.Caption, defaults.ActionButton.Caption);
    EXPECT_EQ(d.ActionButton.Visible, defaults.ActionButton.Visible);
    EXPECT_EQ(d.CancelButton.Caption, defaults.CancelButton.Caption);
    EXPECT_TRUE(d.CancelButton.Visible);
    EXPECT_EQ(d.AlternateActionButton.Caption, "Go to Website");
    EXPECT_TRUE(d.AlternateActionButton.Visible);
    Reset();
  }
}

// An error page of the server is read like a version document; values keep
// their spaces and line breaks; the first element of a name counts.
TEST_F(UpdateCheckTest, ReplyValuesUsedUntrimmedFromTheFirstElement) {
  ASSERT_TRUE(Serve({}));
  // Status 404 is not treated as a failure. The body is cut as usual: the stray end tag before the
  // first Description start is skipped, and the first CurrentVersion and Description win over the
  // later ones.
  server_.Reply(HTTPReply(
      404,
      "<html>Not Found</Description>\n"
      "<CurrentVersion> 3.2.0 </CurrentVersion>\n"
      "<Description>  Line one\r\nLine two\n  </Description>\n"
      "<CurrentVersion>3.1.4</CurrentVersion><Description>second</Description></html>"));
  dialogs().AnswerMessageDialog(fw::MessageDialogResult::Cancel);
  StartCheck();

  ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
  ASSERT_EQ(dialogs().MessageDialogs.size(), 1u);
  const fw::MessageDialog& d = dialogs().MessageDialogs[0];
  // The double spaces come from " 3.2.0 " being quoted untrimmed between "Version " and " is".
  EXPECT_TRUE(StartsWith(d.Message, "Version  3.2.0  is now available. (You are using version 3.1.) "))
      << d.Message;
  EXPECT_EQ(d.Explanation, "  Line one\r\nLine two\n  ");
  EXPECT_TRUE(SelfTestOpen());
}

TEST_F(UpdateCheckTest, UpgradeDialogAnswers) {
  struct Row {
    std::string name;
    fw::MessageDialogResult answer;
    std::optional<std::string> urlPath;  // after "http://" and the host
    bool updateStaysOpen;
  };
  // Action opens the download path and closes the window. Alternate opens the bare host and leaves
  // the window waiting, and None also leaves it open.
  const std::vector<Row> rows = {
      {"cancel closes", fw::MessageDialogResult::Cancel, std::nullopt, false},
      {"action downloads and closes", fw::MessageDialogResult::Action, "/download", false},
      {"go to website opens the site, window stays", fw::MessageDialogResult::Alternate, "", true},
      {"no button does nothing", fw::MessageDialogResult::None, std::nullopt, true},
  };
  ASSERT_TRUE(Serve({}));
  server_.Reply(HTTPReply(200, Document("3.2.0")));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Read before each row because one server serves every row; each row must add exactly one
    // request.
    const int requestsBefore = server_.Requests();
    dialogs().AnswerMessageDialog(row.answer);
    StartCheck();

    ASSERT_TRUE(WaitFor([&] { return dialogs().MessageDialogs.size() == 1; }));
    // A short pause so that effects of the queued answer, such as opening a URL, have run before
    // they are checked.
    WaitFor([] { return false; }, 50);
    std::vector<std::string> urls;
    if (row.urlPath) urls.push_back("http://" + server_.Host() + *row.urlPath);
    EXPECT_EQ(dialogs().URLs, urls);
    EXPECT_EQ(UpdateOpen(), row.updateStaysOpen);
    EXPECT_TRUE(SelfTestOpen());
    if (row.updateStaysOpen) {
      // Waiting: the label as it was, no bar, and no further request.
      EXPECT_EQ(LiveUpdate().StaticText1().Text(), "Checking for update...");
      EXPECT_FALSE(LiveUpdate().ProgressBar1().Visible());
      // Pushing the button now closes the waiting window; the request count after it confirms that
      // no new request was sent.
      LiveUpdate().PushButton1().Push();
      EXPECT_FALSE(UpdateOpen());
      EXPECT_TRUE(SelfTestOpen());
    }
    EXPECT_EQ(server_.Requests(), requestsBefore + 1);
    EXPECT_TRUE(dialogs().Messages.empty());
    Reset();
  }
}

TEST_F(UpdateCheckTest, EmptyBodyClosesOnlyTheUpdateWindow) {
  ASSERT_TRUE(Serve({}));
  // An empty 200 body ends quietly: only the update window closes, with no message, dialog or
  // beep.
  server_.Reply(HTTPReply(200, ""));
  StartCheck();

  ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
  EXPECT_EQ(server_.Requests(), 1);
  EXPECT_TRUE(SelfTestOpen());
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_TRUE(dialogs().MessageDialogs.empty());
  EXPECT_EQ(dialogs().Beeps, 0);
}

// Whatever the server sends, the check ends in an outcome of its own: here
// the upgrade offer with whatever was cut out, shown as it came.
TEST_F(UpdateCheckTest, HostileRepliesEndInTheUpgradeOffer) {
  std::string binary;
  // 4096 bytes computed from the index, the same on every run and carrying no tags.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  // Ten bytes including a NUL, so the length is given explicitly; built from the literal alone,
  // the string would stop at the NUL.
  const std::string garbageVersion = std::string("\xFF\x00<b>&amp;\x80", 10);
  struct Row {
    std::string name;
    std::string body;
    std::string version;
    std::string description;
  };
  // Each row expects the offer with whatever the cutter found, even an empty version for tag-free
  // garbage, with the values shown byte for byte.
  const std::vector<Row> rows = {
      {"900 kB line before the document", std::string(900 * 1024, 'x') + Document("3.2.0", "long"),
       "3.2.0", "long"},
      {"binary garbage without tags", binary, "", ""},
      {"binary garbage around a document", binary + Document("5.0.0", "\x01\x02") + binary, "5.0.0",
       "\x01\x02"},
      {"markup and stray bytes in the values", Document(garbageVersion, "<script>x</script>"),
       garbageVersion, "<script>x</script>"},
  };
  ASSERT_TRUE(Serve({}));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server_.Reply(HTTPReply(200, row.body));
    dialogs().AnswerMessageDialog(fw::MessageDialogResult::Cancel);
    StartCheck();

    ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
    ASSERT_EQ(dialogs().MessageDialogs.size(), 1u);
    EXPECT_TRUE(StartsWith(dialogs().MessageDialogs[0].Message,
                           "Version " + row.version + " is now available. ("));
    EXPECT_EQ(dialogs().MessageDialogs[0].Explanation, row.description);
    EXPECT_TRUE(dialogs().Messages.empty());
    Reset();
  }
}

TEST_F(UpdateCheckTest, CommunicationErrorsBeepReportTheCodeAndCloseBothWindows) {
  std::string garbage;
  // 4096 bytes cycling through the byte values from 0, so the reply does not start with an HTTP
  // status line.
  for (int i = 0; i < 16 * 256; ++i) garbage += static_cast<char>(i % 256);
  // A document for a newer version, cut off after the version: offering
  // that version would offer what the server never finished saying.
  const std::string document = Document("9.0.0", std::string(200, 'd'));
  // Content-Length announces the whole document, but only its first 70 bytes follow.
  const std::string cutDocument = "HTTP/1.0 200 OK\r\nContent-Length: " +
                                  std::to_string(document.size()) + "\r\n\r\n" +
                                  document.substr(0, 70);
  // host, when set, replaces the test server; end picks how the server ends the connection;
  // timeoutMs is non-zero only for the row where the server never answers.
  struct Row {
    std::string name;
    std::string host;                  // empty: the test server
    std::optional<std::string> reply;  // nothing: no answer at all
    TestServer::End end;
    int timeoutMs;
    int code;
  };
  const std::vector<Row> rows = {
      {"connection refused", "127.0.0.1:" + std::to_string(testing_support::UnusedPort()),
       std::nullopt, TestServer::End::Close, 0, 104},
      {"not an address, a negative code", "bad host", std::nullopt, TestServer::End::Close, 0, -1},
      {"server never answers", "", std::nullopt, TestServer::End::Close, 300, 105},
      {"reply over the size cap", "",
       "HTTP/1.0 200 OK\r\n\r\n" + std::string(2 * 1024 * 1024, 'x'), TestServer::End::Close,
       0, 106},
      {"connection closed inside the headers", "", "HTTP/1.0 200 OK\r\nContent-Ty",
       TestServer::End::Close, 0, 102},
      {"document cut short of its length", "", cutDocument, TestServer::End::Close, 0, 102},
      {"connection reset mid-document", "", cutDocument, TestServer::End::Reset, 0, 102},
      {"reply is not HTTP", "", garbage, TestServer::End::Close, 0, 107},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows with their own host skip the server and point the check straight at that host; TearDown
    // still clears the override.
    if (row.host.empty()) {
      ASSERT_TRUE(Serve({.end = row.end}, row.timeoutMs));
      if (row.reply) server_.Reply(*row.reply);
    } else {
      vantory::SetUpdateHostForTesting(row.host);
    }
    // Starts at -1 so that a message that never came can be told apart. The hook records the beep
    // count at the moment the message shows, which proves the beep came before it.
    int beepsBeforeMessage = -1;
    dialogs().OnMsgBox = [&](const std::string&) { beepsBeforeMessage = dialogs().Beeps; };
    StartCheck();

    ASSERT_TRUE(WaitFor([] { return !UpdateOpen(); }));
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{ErrorMessage(row.code)});
    EXPECT_EQ(beepsBeforeMessage, 1);
    EXPECT_EQ(dialogs().Beeps, 1);
    EXPECT_FALSE(SelfTestOpen());
    EXPECT_TRUE(MainWindowOpen());
    EXPECT_TRUE(dialogs().MessageDialogs.empty());
    // Stopping the server on every row lets the next Serve start it again with that row's end and
    // time-out.
    server_.Stop();
    Reset();
  }
}

}  // namespace
