#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Graphics.h"
#include "Runtime.h"
#include "ScriptedDialogs.h"
#include "SessionEnd.h"
#include "SharedWindows.h"
#include "Window.h"

namespace {

// Watches for the session's end with handlers that record what ran, and
// when: while a handler of the program was still running, or not.
class SessionEndTest : public testing::Test {
 protected:
  void SetUp() override { Watch(); }
  void TearDown() override {
    fw::SessionEnd::Unwatch();
    fw::ResetQuitForTesting();
    fw::SetDialogs(nullptr);
    fw::SharedWindows::CloseAll();
    std::signal(SIGHUP, SIG_DFL);
  }

  void Watch() {
    fw::ResetQuitForTesting();
    fw::SessionEnd::Watch({.Quit = [this] { events.push_back("quit"); },
                           .Save = [this] {
                             events.push_back("save");
                             if (onSave) onSave();
                           }});
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  // Lets a signal's byte reach the event loop; true once the quit ran.
  bool QuitRan() {
    return QTest::qWaitFor([this] { return Count("quit") > 0; }, 2000);
  }

  std::vector<std::string> events;
  std::function<void()> onSave;
};

// However many signals come, of whatever kind, the quit runs once: a
// second signal while quitting must not store everything again.
TEST_F(SessionEndTest, EachSignalEndsOnceHoweverManyCome) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    fw::SessionEnd::Unwatch();
    events.clear();
    Watch();
    EXPECT_FALSE(fw::SessionEnd::Ending());
    std::raise(signal);
    std::raise(signal);
    std::raise(signal == SIGTERM ? SIGHUP : SIGTERM);
    ASSERT_TRUE(QuitRan());
    std::raise(signal);
    QTest::qWait(50);
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
    EXPECT_TRUE(fw::SessionEnd::Ending());
  }
}

// The end ends the program even when the quit handler failed on the way
// (a window's Close that threw): the session can't wait for a quit that
// never comes.
TEST_F(SessionEndTest, TheEndQuitsEvenWhenTheQuitHandlerFailed) {
  fw::SessionEnd::Unwatch();
  auto owned = std::make_unique<fw::ScriptedDialogs>();
  fw::SetDialogs(std::move(owned));
  fw::ResetQuitForTesting();
  fw::SessionEnd::Watch({.Quit = [] { throw fw::NilObjectException("no main window"); }, .Save = {}});
  testing::internal::CaptureStderr();
  std::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([] { return fw::QuitRequested(); }, 2000));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("NilObjectException: no main window"), std::string::npos) << logged;
}

// A modal dialog runs a loop of its own inside the handler that opened it:
// the end cancels the dialog, lets that handler finish and only then runs
// the quit, which closes windows the handler may still use.
TEST_F(SessionEndTest, AnOpenDialogIsCancelledAndTheQuitWaitsForItsHandler) {
  fw::SetDialogs(fw::MakeQtDialogs());
  struct Row {
    const char* name;
    std::function<std::string()> show;  // the answer, as text
    std::string cancelled;
  };
  const std::vector<Row> rows = {
      {"question",
       [] {
         return fw::MsgBox("Press OK to delete row - Zelda", fw::MsgBoxStyle::OKCancel) == fw::MsgBoxButton::Cancel
                    ? "Cancel"
                    : "OK";
       },
       "Cancel"},
      {"message",
       [] {
         fw::MsgBox("Save unsuccessful!");
         return std::string("closed");
       },
       "closed"},
      {"open-file dialog",
       [] {
         fw::OpenDialog dialog;
         dialog.Title = "Select a Text file";
         return dialog.ShowModal() ? std::string("a file") : std::string("none");
       },
       "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw::SessionEnd::Unwatch();
    events.clear();
    Watch();
    // Should the end fail to close the dialog, the test fails instead of
    // waiting for a user.
    QObject guard;
    QTimer::singleShot(5000, &guard, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    QTimer::singleShot(100, &guard, [] { std::raise(SIGTERM); });
    std::string answer;
    fw::Dispatch([&] {
      answer = row.show();
      events.push_back("handler returned");
    });
    EXPECT_EQ(answer, row.cancelled);
    ASSERT_TRUE(QuitRan());
    EXPECT_EQ(events, (std::vector<std::string>{"handler returned", "quit"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// From the end on nobody answers: no dialog opens and nothing waits. A
// message goes to standard error, a question counts as cancelled, a file or
// print dialog as closed. Before the end every dialog is the user's.
TEST_F(SessionEndTest, NoDialogWaitsForAnAnswerOnceTheEndBegan) {
  auto owned = std::make_unique<fw::ScriptedDialogs>();
  fw::ScriptedDialogs& scripted = *owned;
  fw::SetDialogs(std::move(owned));
  scripted.AnswerMsgBox(static_cast<int>(fw::MsgBoxButton::OK));
  EXPECT_EQ(fw::MsgBox("Delete?", fw::MsgBoxStyle::OKCancel), fw::MsgBoxButton::OK);
  fw::MsgBox("Said before the end");
  EXPECT_EQ(scripted.Messages, std::vector<std::string>{"Said before the end"});

  fw::SessionEnd::RequestQuit();
  scripted.AnswerMsgBox(static_cast<int>(fw::MsgBoxButton::OK));
  scripted.AnswerFile("/tmp/names.txt");
  testing::internal::CaptureStderr();
  fw::MsgBox("Save unsuccessful!\n\nthe disk is full");
  const fw::MsgBoxButton asked = fw::MsgBox("Press OK to delete row - Zelda", fw::MsgBoxStyle::OKCancel);
  const fw::MsgBoxButton told = fw::MsgBox("Only OK", fw::MsgBoxStyle::OK);
  fw::OpenDialog open;
  const auto file = open.ShowModal();
  const auto page = fw::OpenPrinterDialog();
  fw::MessageDialog dialog;
  dialog.Message = "Upgrade?";
  dialog.CancelButton.Visible = true;
  const fw::MessageDialog::Button* pressed = dialog.ShowModal();
  fw::ShowURL("http://www.vantory.example");
  const std::string logged = testing::internal::GetCapturedStderr();

  EXPECT_EQ(asked, fw::MsgBoxButton::Cancel);
  EXPECT_EQ(told, fw::MsgBoxButton::OK);
  EXPECT_FALSE(file.has_value());
  EXPECT_EQ(page, nullptr);
  EXPECT_EQ(pressed, &dialog.CancelButton);
  EXPECT_EQ(scripted.Messages.size(), 1u) << "a message box opened during the end";
  EXPECT_EQ(scripted.Questions.size(), 1u) << "a question was asked during the end";
  EXPECT_TRUE(scripted.FileDialogs.empty());
  EXPECT_EQ(scripted.PrintDialogs, 0);
  EXPECT_TRUE(scripted.MessageDialogs.empty());
  EXPECT_TRUE(scripted.URLs.empty());
  EXPECT_EQ(scripted.PendingAnswers(), 2u);
  EXPECT_NE(logged.find("Vantory: Save unsuccessful!\n\nthe disk is full\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("Vantory: not asked: Press OK to delete row - Zelda\n"), std::string::npos) << logged;
  EXPECT_TRUE(QuitRan());
}

// A question that got its answer as the end came counts as cancelled: the
// end answers what is still open, whatever the user pressed meanwhile.
TEST_F(SessionEndTest, AQuestionUpWhenTheEndComesCountsAsCancelled) {
  auto owned = std::make_unique<fw::ScriptedDialogs>();
  fw::ScriptedDialogs& scripted = *owned;
  fw::SetDialogs(std::move(owned));
  scripted.AnswerMsgBox(static_cast<int>(fw::MsgBoxButton::OK));
  scripted.OnQuestion = [](const std::string&) { fw::SessionEnd::RequestQuit(); };
  fw::MsgBoxButton answer = fw::MsgBoxButton::OK;
  fw::Dispatch([&] {
    answer = fw::MsgBox("Press OK to delete row - Zelda", fw::MsgBoxStyle::OKCancel);
    QTest::qWait(50);
    events.push_back("handler returned");
  });
  EXPECT_EQ(answer, fw::MsgBoxButton::Cancel);
  ASSERT_TRUE(QuitRan());
  EXPECT_EQ(events, (std::vector<std::string>{"handler returned", "quit"}));
}

// A signal the program was started ignoring (nohup's SIGHUP, a background
// job's SIGINT) stays ignored; the others still end the program.
TEST_F(SessionEndTest, ASignalStartedIgnoredStaysIgnored) {
  fw::SessionEnd::Unwatch();
  std::signal(SIGHUP, SIG_IGN);
  Watch();
  struct sigaction action {};
  ::sigaction(SIGHUP, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
  std::raise(SIGHUP);
  QTest::qWait(100);
  EXPECT_TRUE(events.empty());
  std::raise(SIGTERM);
  EXPECT_TRUE(QuitRan());
}

// Leaving the watch gives the signals their earlier handling back.
TEST_F(SessionEndTest, UnwatchGivesTheSignalsBack) {
  fw::SessionEnd::Unwatch();
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
  }
}

// A window still open when the end comes.
class OpenWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "OpenWindow.OpenWindow";
  OpenWindow() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Title = "Open", .Width = 200, .Height = 100}); }
  void Event_Close() override { ++closes; }
  int closes = 0;
};

// The session manager's die reaches Qt as a Quit event, on which Qt closes
// every window by itself, wherever the loop is: it takes the program's
// quit instead, and no window closes behind the program's back.
TEST_F(SessionEndTest, TheSessionManagersDieTakesTheQuit) {
  OpenWindow& window = fw::Shared<OpenWindow>();
  window.Show();
  fw::ProcessPendingEvents();
  QEvent die(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &die);
  EXPECT_EQ(events, std::vector<std::string>{"quit"});
  EXPECT_EQ(window.closes, 0);
  EXPECT_EQ(fw::SharedWindows::Find(OpenWindow::kClassName), &window);
  EXPECT_TRUE(window.Visible());
}

// The session manager's request to save runs the save at once when no
// handler runs, and else once the running one has returned; it ends
// nothing. Meanwhile nobody is asked anything.
TEST_F(SessionEndTest, ASaveRunsWhenNoHandlerRunsAndEndsNothing) {
  auto owned = std::make_unique<fw::ScriptedDialogs>();
  fw::ScriptedDialogs& scripted = *owned;
  fw::SetDialogs(std::move(owned));
  bool unattended = false;
  onSave = [&] {
    unattended = fw::SessionEnd::Unattended();
    fw::MsgBox("Save unsuccessful!");
  };
  testing::internal::CaptureStderr();
  fw::SessionEnd::RequestSave();
  EXPECT_EQ(events, std::vector<std::string>{"save"});
  EXPECT_TRUE(unattended);

  fw::Dispatch([&] {
    fw::SessionEnd::RequestSave();
    fw::SessionEnd::RequestSave();
    QTest::qWait(50);
    events.push_back("handler returned");
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return Count("save") == 2; }, 2000));
  QTest::qWait(50);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(events, (std::vector<std::string>{"save", "handler returned", "save"}));
  EXPECT_TRUE(scripted.Messages.empty());
  EXPECT_NE(logged.find("Vantory: Save unsuccessful!"), std::string::npos) << logged;
  EXPECT_FALSE(fw::SessionEnd::Ending());
  EXPECT_FALSE(fw::SessionEnd::Unattended());
  EXPECT_FALSE(fw::QuitRequested());
  // Once the save is over, the user is asked again.
  fw::MsgBox("After the save");
  EXPECT_EQ(scripted.Messages, std::vector<std::string>{"After the save"});
}

// A save asked for after the end began is left to the quit, which stores
// everything itself.
TEST_F(SessionEndTest, ASaveAfterTheEndIsLeftToTheQuit) {
  fw::SessionEnd::RequestQuit();
  fw::SessionEnd::RequestSave();
  ASSERT_TRUE(QuitRan());
  QTest::qWait(50);
  EXPECT_EQ(events, std::vector<std::string>{"quit"});
}

}  // namespace
