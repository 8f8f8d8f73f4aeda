#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Application.h"
#include "DesktopFont.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Label.h"
#include "Listbox.h"
#include "MenuItem.h"
#include "Menus.h"
#include "PushButton.h"
#include "Runtime.h"
#include "ScriptedDialogs.h"
#include "SharedWindows.h"
#include "TextArea.h"
#include "TextField.h"

namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A window that logs its build events and refers to itself while building.
class Probe : public fw::Window {
 public:
  static constexpr const char* kClassName = "Probe.Probe";
  Probe() : fw::Window(kClassName) {}
  void Layout() override {
    Log().push_back("Layout");
    ApplyDesign({.Title = "Probe", .Width = 200, .Height = 100, .MinWidth = 200, .MinHeight = 100,
                 .MaxWidth = 200, .Visible = false, .Resizeable = true});
  }
  void CreateControls() override {
    Log().push_back("CreateControls");
    auto& stretch = AddControl<fw::Label>("Stretch");
    stretch.Bounds(10, 10, 100, 50);
    stretch.Lock(true, true, true, true);
    AddControl<fw::PushButton>("Outside").Bounds(0, -50, 80, 20);
    auto& bottom = AddControl<fw::PushButton>("Bottom");
    bottom.Bounds(10, 70, 80, 20);
    bottom.Lock(true, false, false, true);
    bottom.OpenHandler = [this] {
      Log().push_back("ControlOpen");
      // A reference while the window is being built gets this window.
      sameDuringBuild = &fw::Shared<Probe>() == this;
    };
  }
  void AddMenuHandlers() override { Log().push_back("AddMenuHandlers"); }
  void Event_Open() override { Log().push_back("Open"); }
  void Event_Close() override { Log().push_back("Close"); }
  bool sameDuringBuild = false;
};

class LayerTest : public testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    auto dialogs = std::make_unique<fw::ScriptedDialogs>();
    dialogs_ = dialogs.get();
    fw::SetDialogs(std::move(dialogs));
  }
  void TearDown() override {
    fw::SharedWindows::CloseAll();
    EXPECT_TRUE(fw::SharedWindows::Live().empty());
    fw::RuntimeReleaseAppObject();
    fw::SetDialogs(nullptr);
  }
  fw::ScriptedDialogs* dialogs_ = nullptr;
};

}  // namespace

TEST_F(LayerTest, BuildRaisesEventsInOrderAndSharesOneInstance) {
  Probe& probe = fw::Shared<Probe>();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers", "ControlOpen", "Open"}));
  EXPECT_TRUE(probe.sameDuringBuild);
  EXPECT_EQ(&fw::Shared<Probe>(), &probe);
  EXPECT_FALSE(probe.Visible());
  probe.Close();
  EXPECT_EQ(Log().back(), "Close");
  // The next reference builds a new window.
  Log().clear();
  fw::Shared<Probe>();
  EXPECT_EQ(Log().front(), "Layout");
}

TEST_F(LayerTest, PositionComesBackExactly) {
  Probe& probe = fw::Shared<Probe>();
  probe.Top(120);
  probe.Left(40);
  probe.Show();
  EXPECT_EQ(probe.Top(), 120);
  EXPECT_EQ(probe.Left(), 40);
}

TEST_F(LayerTest, ControlsFollowTheEdgesTheyAreLockedTo) {
  Probe& probe = fw::Shared<Probe>();
  probe.Show();
  probe.Resize(300, 160);  // wider is refused: the width is fixed at 200
  EXPECT_EQ(probe.Width(), 200);
  EXPECT_EQ(probe.Height(), 160);
  QWidget* stretch = probe.ControlNamed<fw::Label>("Stretch").widget();
  QWidget* bottom = probe.ControlNamed<fw::PushButton>("Bottom").widget();
  EXPECT_EQ(stretch->geometry(), QRect(10, 10, 100, 110));
  EXPECT_EQ(bottom->geometry(), QRect(10, 130, 80, 20));
  probe.Resize(200, 50);  // shorter than the minimum is refused
  EXPECT_EQ(probe.Height(), 100);
}

TEST_F(LayerTest, AnExceptionEscapingAHandlerIsReportedAndTheProgramGoesOn) {
  Probe& probe = fw::Shared<Probe>();
  auto& button = probe.ControlNamed<fw::PushButton>("Bottom");
  int calls = 0;
  button.Action = [&](fw::PushButton&) {
    ++calls;
    throw fw::OutOfBoundsException("row 5");
  };
  // Twice through Qt's own click, as the user would.
  static_cast<QAbstractButton*>(button.widget())->click();
  static_cast<QAbstractButton*>(button.widget())->click();
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(dialogs_->Messages.size(), 2u);
  EXPECT_NE(dialogs_->Messages[0].find("OutOfBoundsException"), std::string::npos);
  EXPECT_NE(dialogs_->Messages[0].find("row 5"), std::string::npos);
}

TEST_F(LayerTest, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  Probe& probe = fw::Shared<Probe>();
  auto& button = probe.ControlNamed<fw::PushButton>("Bottom");
  int pushes = 0;
  button.Action = [&](fw::PushButton&) { ++pushes; };
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(probe.widget(), &ret);
  EXPECT_EQ(pushes, 0);
  button.Default(true);
  QApplication::sendEvent(probe.widget(), &ret);
  EXPECT_EQ(pushes, 1);
  QApplication::sendEvent(probe.widget(), &esc);
  EXPECT_EQ(pushes, 1);
  button.Cancel(true);
  QApplication::sendEvent(probe.widget(), &esc);
  EXPECT_EQ(pushes, 2);
}

TEST_F(LayerTest, LabelsShowMarkupAsPlainText) {
  Probe& probe = fw::Shared<Probe>();
  auto& label = probe.ControlNamed<fw::Label>("Stretch");
  label.Text("<b>x</b>\rline two");
  auto* qlabel = static_cast<QLabel*>(label.widget());
  EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
  EXPECT_EQ(qlabel->text(), "<b>x</b>\nline two");
  EXPECT_EQ(label.Text(), "<b>x</b>\rline two");
}

// A design's font name gives the same family on the window as on paper.
TEST_F(LayerTest, ControlsShowFontNamesInThePrintPagesFamily) {
  auto& label = fw::Shared<Probe>().ControlNamed<fw::Label>("Stretch");
  struct Row {
    const char* font;
    bool monospace;
  };
  const Row rows[] = {
      {"System", false}, {"system", false}, {"Arial", false},        {"arial", false},
      {"Courier", true}, {"courier", true}, {"DejaVu Serif", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.font);
    label.TextFont(row.font);
    const QFontInfo shown(label.widget()->font());
    const QFontInfo printed(fw::PrintFont(row.font, 12, false));
    EXPECT_EQ(shown.family().toStdString(), printed.family().toStdString());
    EXPECT_EQ(shown.fixedPitch(), row.monospace);
    EXPECT_EQ(printed.fixedPitch(), row.monospace);
  }
}

TEST_F(LayerTest, ClosingTheWindowFromTheDesktopRunsItsCloseEvent) {
  Probe& probe = fw::Shared<Probe>();
  probe.Show();
  probe.widget()->close();
  EXPECT_EQ(Log().back(), "Close");
  EXPECT_EQ(fw::SharedWindows::Find(Probe::kClassName), nullptr);
}

namespace {

// A bar of one menu whose items are named by their texts; each item is a
// pair of name and shortcut.
std::shared_ptr<fw::MenuBar> OneMenuBar(const char* menuName, const char* text,
                                        std::initializer_list<std::pair<const char*, const char*>> items) {
  auto bar = std::make_shared<fw::MenuBar>();
  auto menu = std::make_shared<fw::MenuItem>();
  menu->Name = menuName;
  menu->Text = text;
  menu->AutoEnable = true;
  bar->Append(menu);
  for (auto [name, shortcut] : items) {
    auto item = std::make_shared<fw::MenuItem>();
    item->Name = name;
    item->Text = name;
    item->KeyboardShortcut = shortcut;
    item->AutoEnable = true;
    menu->Append(item);
  }
  return bar;
}

class MenuWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "MenuWindow.MenuWindow";
  MenuWindow() : fw::Window(kClassName) {}
  void Layout() override {
    MenuBar(OneMenuBar("FileMenu", "File", {{"Mine", "Cmd+Shift+P"}, {"Shared", ""}, {"Nobody", ""}}));
    ApplyDesign({.Visible = false});
  }
  void AddMenuHandlers() override {
    AddMenuHandler("Mine", [this] {
      log.push_back("window Mine");
      return true;
    });
    AddMenuHandler("Shared", [this] {
      log.push_back("window Shared");
      return false;  // not handled: the application gets it too
    });
  }
  std::vector<std::string> log;
};

class App : public fw::Application {
 public:
  void Event_EnableMenuItems() override { ++enableCalls; }
  int enableCalls = 0;
};

}  // namespace

TEST_F(LayerTest, MenuChoicesGoToTheFrontWindowThenTheApplication) {
  auto app = std::make_unique<App>();
  App* appPtr = app.get();
  std::vector<std::string> appLog;
  app->AddMenuHandler("Shared", [&] {
    appLog.push_back("app Shared");
    return true;
  });
  fw::RuntimeRegisterAppObject(std::move(app));
  MenuWindow& w = fw::Shared<MenuWindow>();

  EXPECT_TRUE(fw::Menus::Choose(&w, "Mine"));
  EXPECT_TRUE(fw::Menus::Choose(&w, "Shared"));
  EXPECT_FALSE(fw::Menus::Choose(&w, "Nobody"));  // no handler anywhere: disabled
  EXPECT_EQ(w.log, (std::vector<std::string>{"window Mine", "window Shared"}));
  EXPECT_EQ(appLog, (std::vector<std::string>{"app Shared"}));
  EXPECT_GE(appPtr->enableCalls, 3);
  EXPECT_FALSE(w.MenuItemNamed("Nobody")->Enabled);
  EXPECT_TRUE(w.MenuItemNamed("FileMenu")->Enabled);
}

TEST_F(LayerTest, EachWindowMirrorsTheBarWithCtrlShortcuts) {
  MenuWindow& w = fw::Shared<MenuWindow>();
  auto* main = static_cast<QMainWindow*>(w.widget());
  QMenuBar* qbar = main->menuBar();
  ASSERT_EQ(qbar->actions().size(), 1);
  EXPECT_EQ(qbar->actions()[0]->text(), "File");
  QMenu* menu = qbar->actions()[0]->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence("Ctrl+Shift+P"));
  // Triggering the action routes it to the window's handler.
  menu->actions()[0]->trigger();
  EXPECT_EQ(w.log, (std::vector<std::string>{"window Mine"}));
}

// An open menu greys out the items nobody handles; once closed, every
// action is enabled again so that a shortcut reaches the routing.
TEST_F(LayerTest, AnOpenMenuShowsWhichItemsCanBeChosen) {
  MenuWindow& w = fw::Shared<MenuWindow>();
  QMenu* menu = static_cast<QMainWindow*>(w.widget())->menuBar()->actions()[0]->menu();
  ASSERT_NE(menu, nullptr);
  const auto enabled = [menu] {
    std::vector<bool> states;
    for (QAction* action : menu->actions()) states.push_back(action->isEnabled());
    return states;
  };
  menu->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
  menu->hide();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(LayerTest, TabLandsOnlyOnControlsTheUserCanSee) {
  Probe& probe = fw::Shared<Probe>();
  EXPECT_EQ(probe.ControlNamed<fw::PushButton>("Bottom").widget()->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(probe.ControlNamed<fw::PushButton>("Outside").widget()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(probe.ControlNamed<fw::Label>("Stretch").widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(LayerTest, ControlsOutsideTheWindowKeepTheirWidgetsHidden) {
  auto& outside = fw::Shared<Probe>().ControlNamed<fw::PushButton>("Outside");
  EXPECT_TRUE(outside.Visible());
  EXPECT_TRUE(outside.widget()->isHidden());
  outside.Bounds(0, 5, 80, 20);  // moved into the window
  EXPECT_FALSE(outside.widget()->isHidden());
  outside.Visible(false);
  EXPECT_TRUE(outside.widget()->isHidden());
  outside.Bounds(0, -50, 80, 20);
  outside.Visible(true);  // still outside
  EXPECT_TRUE(outside.widget()->isHidden());
}

namespace {

// Controls laid out by designs: one with a value off the default in every
// field, one with nothing but its bounds.
class Designed : public fw::Window {
 public:
  static constexpr const char* kClassName = "Designed.Designed";
  Designed() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Visible = false}); }
  void CreateControls() override {
    AddControl<fw::Label>("Full",
                          {.Left = 5, .Top = 6, .Width = 70, .Height = 40, .TextFont = "Arial",
                           .TextSize = 17, .Bold = true, .LockLeft = false, .LockTop = false,
                           .LockRight = true, .LockBottom = true, .Visible = false, .Enabled = false,
                           .TabStop = false, .TabIndex = 7},
                          {.Text = "a\rb", .TextAlign = fw::TextAlign::Right, .Multiline = true});
    AddControl<fw::Label>("Plain", {.Left = 1, .Top = 2, .Width = 3, .Height = 4});
    AddControl<fw::PushButton>("Button", {.Left = 10, .Top = 60, .Width = 80, .Height = 20},
                               {.Caption = "Go", .Default = true, .Cancel = true});
    AddControl<fw::TextField>("Field", {.Left = 10, .Top = 90, .Width = 80, .Height = 22},
                              {.Text = "x", .ReadOnly = true, .Alignment = fw::TextFieldAlignment::Center,
                               .Border = false});
  }
};

// A text area above a text field, both tab stops.
class Editor : public fw::Window {
 public:
  static constexpr const char* kClassName = "Editor.Editor";
  Editor() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Title = "Editor", .Width = 200, .Height = 140}); }
  void CreateControls() override {
    auto& area = AddControl<fw::TextArea>("Area");
    area.Bounds(0, 0, 200, 100);
    area.TabIndex(0);
    auto& field = AddControl<fw::TextField>("Field");
    field.Bounds(10, 110, 40, 22);
    field.TabIndex(1);
  }
  fw::TextArea& Area() { return ControlNamed<fw::TextArea>("Area"); }
  fw::TextField& Field() { return ControlNamed<fw::TextField>("Field"); }
};

// A text area whose only neighbour lies outside the window, out of the
// user's reach, as in the help window: nothing else can take the focus.
class LoneArea : public fw::Window {
 public:
  static constexpr const char* kClassName = "LoneArea.LoneArea";
  LoneArea() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Title = "Lone", .Width = 200, .Height = 100}); }
  void CreateControls() override {
    AddControl<fw::TextArea>("Area", {.Width = 200, .Height = 100}, {.Text = "words"});
    AddControl<fw::PushButton>("Outside", {.Left = 230, .TabIndex = 1});
  }
  fw::TextArea& Area() { return ControlNamed<fw::TextArea>("Area"); }
};

// A window with an Edit menu and a text field, as the table windows have.
class EditWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "EditWindow.EditWindow";
  EditWindow() : fw::Window(kClassName) {}
  void Layout() override {
    MenuBar(OneMenuBar("EditMenu", "Edit",
                       {{"EditCut", ""}, {"EditCopy", ""}, {"EditPaste", ""}, {"EditSelectAll", ""}}));
    ApplyDesign({.Visible = true});
  }
  void CreateControls() override { AddControl<fw::TextField>("Field").Bounds(10, 10, 200, 22); }
};

}  // namespace

// Alt gives the menu bar the keyboard focus; the Edit menu then showed
// every item disabled and the field lost its selection.
TEST_F(LayerTest, EditItemsJudgeTheFieldThatHadTheFocusBeforeTheMenuBar) {
  EditWindow& w = fw::Shared<EditWindow>();
  fw::ProcessPendingEvents();
  QApplication::setActiveWindow(w.widget());
  auto* field = static_cast<QLineEdit*>(w.ControlNamed<fw::TextField>("Field").widget());
  field->setText("Bea Carl");
  field->setFocus();
  field->setSelection(4, 4);
  ASSERT_EQ(QApplication::focusWidget(), field);

  QTest::keyClick(field, Qt::Key_Alt);
  QMenuBar* qbar = static_cast<QMainWindow*>(w.widget())->menuBar();
  ASSERT_EQ(QApplication::focusWidget(), qbar) << "Alt did not give the menu bar the focus";
  EXPECT_EQ(field->selectedText(), "Carl");

  fw::Menus::UpdateEnabling(&w);
  EXPECT_TRUE(w.MenuItemNamed("EditCopy")->Enabled);
  EXPECT_TRUE(w.MenuItemNamed("EditCut")->Enabled);
  EXPECT_TRUE(w.MenuItemNamed("EditSelectAll")->Enabled);
  EXPECT_TRUE(fw::Menus::Choose(&w, "EditCut"));
  EXPECT_EQ(field->text(), "Bea ");
  EXPECT_EQ(QApplication::clipboard()->text(), "Carl");
}

namespace {

// Counts the times a widget is shown (mapped on a real desktop).
class ShowCounter : public QObject {
 public:
  int shows = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

}  // namespace

// Start-up opens each table window off the screen and closes it again in
// the same handler; mapping it flashed it on the desktop.
TEST_F(LayerTest, AWindowOpenedAndClosedInOneHandlerIsNeverMapped) {
  ShowCounter counter;
  Probe& probe = fw::Shared<Probe>();
  probe.widget()->installEventFilter(&counter);
  probe.Top(120);
  probe.Show();
  EXPECT_TRUE(probe.Visible());
  probe.Close();
  fw::ProcessPendingEvents();
  EXPECT_EQ(counter.shows, 0);
}

TEST_F(LayerTest, AWindowOffEveryScreenStaysUnmappedUntilItMovesOnScreen) {
  ShowCounter counter;
  Probe& probe = fw::Shared<Probe>();
  probe.widget()->installEventFilter(&counter);
  probe.Top(-1000);
  probe.Show();
  fw::ProcessPendingEvents();
  EXPECT_EQ(counter.shows, 0);
  EXPECT_TRUE(probe.Visible());  // as far as the program is concerned
  probe.Top(47);
  fw::ProcessPendingEvents();
  EXPECT_EQ(counter.shows, 1);
  EXPECT_TRUE(probe.widget()->isVisible());
  EXPECT_EQ(probe.Top(), 47);
}

TEST_F(LayerTest, ShowRestoresAMinimisedWindow) {
  Probe& probe = fw::Shared<Probe>();
  probe.Show();
  fw::ProcessPendingEvents();
  probe.widget()->showMinimized();
  ASSERT_TRUE(probe.widget()->isMinimized());
  probe.Show();
  EXPECT_FALSE(probe.widget()->isMinimized());
  EXPECT_TRUE(probe.widget()->isVisible());
}

// A long handler blanked the windows with no sign of work: after a while
// the wait cursor shows on every window, and goes when the handler returns
// or waits for the user.
TEST_F(LayerTest, ALongHandlerShowsTheWaitCursorUntilItReturnsOrAsksTheUser) {
  struct DelayReset {
    ~DelayReset() { fw::SetWaitCursorDelayForTesting(500); }
  } reset;
  auto busyLoop = [] {
    for (int i = 0; i < 1000; ++i) fw::BackgroundTask();
  };
  auto waitCursorShows = [] {
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
  };
  fw::SetWaitCursorDelayForTesting(60000);
  fw::Dispatch(busyLoop);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a quick handler shows no wait cursor";

  fw::SetWaitCursorDelayForTesting(0);
  bool duringLoop = false, duringDialog = true, afterDialog = false;
  fw::Dispatch([&] {
    busyLoop();
    duringLoop = waitCursorShows();
    {
      fw::UserWait wait;  // what a modal dialog holds while it waits
      duringDialog = QApplication::overrideCursor() != nullptr;
    }
    busyLoop();
    afterDialog = waitCursorShows();
  });
  EXPECT_TRUE(duringLoop);
  EXPECT_FALSE(duringDialog);
  EXPECT_TRUE(afterDialog);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Five names of millions of characters each take a while to print: the
// wait cursor used to be looked at only every 256 calls of the hook, so a
// handler of a few slow steps never showed it.
TEST_F(LayerTest, AHandlerOfFewSlowStepsShowsTheWaitCursor) {
  struct DelayReset {
    ~DelayReset() { fw::SetWaitCursorDelayForTesting(500); }
  } reset;
  fw::SetWaitCursorDelayForTesting(100);
  std::vector<bool> shown;
  fw::Dispatch([&] {
    for (int step = 0; step < 4; ++step) {
      fw::BackgroundTask();
      shown.push_back(QApplication::overrideCursor() != nullptr);
      QTest::qSleep(60);
    }
  });
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FALSE(shown.front()) << "the cursor showed before the delay";
  EXPECT_TRUE(shown.back()) << "the fourth step came 180 ms in, past the delay of 100 ms";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LayerTest, TabInATextAreaMovesTheFocusUnlessItAcceptsTabs) {
  Editor& editor = fw::Shared<Editor>();
  auto* area = static_cast<QTextEdit*>(editor.Area().widget());
  QWidget* field = editor.Field().widget();
  // A shown window reaches the screen from the event loop.
  fw::ProcessPendingEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor.widget()));
  EXPECT_FALSE(editor.Area().AcceptTabs());

  editor.Area().Text("words");
  area->setFocus();
  QTest::keyClick(area, Qt::Key_Tab);
  EXPECT_EQ(editor.Area().Text(), "words");
  EXPECT_EQ(QApplication::focusWidget(), field);

  editor.Area().AcceptTabs(true);
  area->setFocus();
  area->moveCursor(QTextCursor::End);
  QTest::keyClick(area, Qt::Key_Tab);
  EXPECT_EQ(editor.Area().Text(), "words\t");
  EXPECT_EQ(QApplication::focusWidget(), area);
}

// With nowhere to move the focus to, Qt handed Tab to the area, which typed
// it into the text: a text area that takes no tabs never gets one.
TEST_F(LayerTest, TabAndShiftTabLeaveTheTextAloneWhereNoOtherControlTakesTheFocus) {
  LoneArea& lone = fw::Shared<LoneArea>();
  auto* area = static_cast<QTextEdit*>(lone.Area().widget());
  fw::ProcessPendingEvents();
  ASSERT_TRUE(QTest::qWaitForWindowActive(lone.widget()));
  area->setFocus();
  area->moveCursor(QTextCursor::Start);

  QTest::keyClick(area, Qt::Key_X);
  QTest::keyClick(area, Qt::Key_Tab);
  QTest::keyClick(area, Qt::Key_Y);
  // Shift+Tab arrives as Backtab with Shift held.
  QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(area, Qt::Key_Z);
  EXPECT_EQ(lone.Area().Text(), "xyzwords");
  EXPECT_EQ(QApplication::focusWidget(), area);
}

namespace {

// A text area and a list, each with a vertical scroll bar when its lines
// don't fit.
class Scrolled : public fw::Window {
 public:
  static constexpr const char* kClassName = "Scrolled.Scrolled";
  Scrolled() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Title = "Scrolled", .Width = 420, .Height = 170}); }
  void CreateControls() override {
    AddControl<fw::TextArea>("Area", {.Left = 10, .Top = 10, .Width = 190, .Height = 150});
    AddControl<fw::Listbox>("List", {.Left = 220, .Top = 10, .Width = 190, .Height = 150});
  }
};

// Where the style draws a scroll bar's thumb and its track, from the bar's
// own drawing options (a member pointer reaches the protected function).
struct ThumbAndTrack {
  QRect thumb, track;
};
ThumbAndTrack ThumbOf(const QScrollBar& bar) {
  struct Exposed : QScrollBar {
    using QScrollBar::initStyleOption;
  };
  QStyleOptionSlider option;
  (bar.*&Exposed::initStyleOption)(&option);
  QStyle* style = bar.style();
  return {style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
          style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar)};
}

}  // namespace

// The help text opened with its top in view and the thumb looked to sit at
// the bottom of the track: the thumb follows the lines shown, at the top of
// the track with the first line, at the bottom with the last, and dragging
// it down brings later lines, whether it is small or nearly fills the track.
TEST_F(LayerTest, ScrollBarThumbsFollowTheLinesShown) {
  Scrolled& window = fw::Shared<Scrolled>();
  auto& area = window.ControlNamed<fw::TextArea>("Area");
  auto& list = window.ControlNamed<fw::Listbox>("List");
  auto* edit = static_cast<QTextEdit*>(area.widget());
  auto* view = static_cast<QListView*>(list.widget());
  fw::ProcessPendingEvents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));

  struct Control {
    const char* name;
    QAbstractScrollArea* widget;
    std::function<void(const std::vector<std::string>&)> fill;
    std::function<QRect(int line)> lineRect;  // where that line is in the view
  } const controls[] = {
      {"TextArea", edit,
       [&](const std::vector<std::string>& lines) {
         std::string text;
         for (const auto& line : lines) text += (text.empty() ? "" : "\r") + line;
         area.Text(text);
       },
       [&](int line) { return edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(line))); }},
      {"Listbox", view, [&](const std::vector<std::string>& lines) { list.SetRows(lines); },
       [&](int line) { return view->visualRect(view->model()->index(line, 0)); }},
  };
  // Two hundred lines give a small thumb; a few more than fit, one that
  // nearly fills the track, as the help text has.
  for (const int count : {200, 12}) {
    for (const Control& c : controls) {
      SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(count) + " lines");
      std::vector<std::string> lines;
      for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
      c.fill(lines);
      fw::ProcessPendingEvents();
      QScrollBar* bar = c.widget->verticalScrollBar();
      ASSERT_GT(bar->maximum(), 0) << "the lines fit: nothing to scroll";
      ASSERT_TRUE(bar->isVisible());
      const int viewHeight = c.widget->viewport()->height();
      auto firstShown = [&] { return c.lineRect(0).top() >= 0; };
      auto lastShown = [&] { return c.lineRect(count - 1).bottom() < viewHeight; };

      EXPECT_TRUE(firstShown());
      EXPECT_FALSE(lastShown());
      EXPECT_EQ(bar->value(), bar->minimum());
      const auto [thumb, track] = ThumbOf(*bar);
      EXPECT_EQ(thumb.top(), track.top());
      EXPECT_LT(thumb.bottom(), track.bottom());

      // drag(dy): takes the thumb by its middle and moves it dy pixels down.
      auto drag = [bar](int dy) {
        const QPoint grip = ThumbOf(*bar).thumb.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, dy));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, dy));
        fw::ProcessPendingEvents();
      };
      const int travel = track.height() - thumb.height();
      drag(travel / 2);
      EXPECT_GT(bar->value(), bar->minimum());
      EXPECT_LT(bar->value(), bar->maximum());
      EXPECT_FALSE(firstShown()) << "dragging the thumb down did not move the text up";
      EXPECT_FALSE(lastShown());
      EXPECT_GT(ThumbOf(*bar).thumb.top(), track.top());
      EXPECT_LT(ThumbOf(*bar).thumb.bottom(), track.bottom());

      drag(travel);
      EXPECT_EQ(bar->value(), bar->maximum());
      EXPECT_TRUE(lastShown());
      EXPECT_EQ(ThumbOf(*bar).thumb.bottom(), track.bottom());

      drag(-travel);
      EXPECT_EQ(bar->value(), bar->minimum());
      EXPECT_TRUE(firstShown());
      EXPECT_EQ(ThumbOf(*bar).thumb.top(), track.top());
    }
  }
}

// A thumb that nearly fills its track was drawn lighter than the track, so
// the short strip of track left below it passed for the thumb, at the wrong
// end: the thumb is the darker of the two, in every scrolling control.
TEST_F(LayerTest, ScrollBarThumbIsDarkerThanItsTrack) {
  Scrolled& window = fw::Shared<Scrolled>();
  auto& area = window.ControlNamed<fw::TextArea>("Area");
  auto& list = window.ControlNamed<fw::Listbox>("List");
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 12; ++i) {
    lines.push_back("line " + std::to_string(i));
    text += (text.empty() ? "" : "\r") + lines.back();
  }
  area.Text(text);
  list.SetRows(lines);
  fw::ProcessPendingEvents();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.widget()));

  for (auto* scrolled : {static_cast<QAbstractScrollArea*>(area.widget()),
                         static_cast<QAbstractScrollArea*>(list.widget())}) {
    SCOPED_TRACE(scrolled->metaObject()->className());
    QScrollBar* bar = scrolled->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const auto [thumb, track] = ThumbOf(*bar);
    ASSERT_LT(thumb.bottom() + 4, track.bottom()) << "no track shows below the thumb";
    const QImage image = bar->grab().toImage();
    const int x = track.center().x();
    const int thumbGrey = qGray(image.pixel(x, thumb.center().y()));
    const int trackGrey = qGray(image.pixel(x, (thumb.bottom() + track.bottom()) / 2));
    EXPECT_LT(thumbGrey + 24, trackGrey) << "thumb " << thumbGrey << ", track " << trackGrey;
  }
}

// Text set from code shows its start, even when it is wider than the field
// (a long negative count kept its minus sign out of sight).
TEST_F(LayerTest, TextSetFromCodeShowsItsStart) {
  Editor& editor = fw::Shared<Editor>();
  auto* field = static_cast<QLineEdit*>(editor.Field().widget());
  editor.Field().Text("-2147483648");
  ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->contentsRect().width());
  EXPECT_EQ(field->cursorPosition(), 0);
  EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), field->width() / 2);
}

TEST_F(LayerTest, ControlsGetEveryValueOfTheirDesign) {
  auto& window = fw::Shared<Designed>();
  auto& full = window.ControlNamed<fw::Label>("Full");
  auto* fullLabel = static_cast<QLabel*>(full.widget());
  EXPECT_EQ(full.ShownBounds(), (fw::Control::Rect{5, 6, 70, 40}));
  EXPECT_EQ(fullLabel->font().family(), fw::DesignFont("Arial").family());
  EXPECT_EQ(fullLabel->font().pixelSize(), 17);
  EXPECT_TRUE(fullLabel->font().bold());
  EXPECT_FALSE(full.LockLeft());
  EXPECT_FALSE(full.LockTop());
  EXPECT_TRUE(full.LockRight());
  EXPECT_TRUE(full.LockBottom());
  EXPECT_FALSE(full.Visible());
  EXPECT_FALSE(full.Enabled());
  EXPECT_FALSE(full.TabStop());
  EXPECT_EQ(full.TabIndex(), 7);
  EXPECT_EQ(fullLabel->text(), "a\nb");
  EXPECT_EQ(fullLabel->alignment(), Qt::AlignRight | Qt::AlignTop);
  EXPECT_TRUE(fullLabel->wordWrap());

  // Left out, a value is the layer's own default.
  auto& plain = window.ControlNamed<fw::Label>("Plain");
  auto* plainLabel = static_cast<QLabel*>(plain.widget());
  EXPECT_EQ(plainLabel->font().family(), fw::DesignFont("System").family());
  EXPECT_FALSE(plainLabel->font().bold());
  EXPECT_TRUE(plain.LockLeft() && plain.LockTop() && !plain.LockRight() && !plain.LockBottom());
  EXPECT_TRUE(plain.Visible());
  EXPECT_TRUE(plain.Enabled());
  EXPECT_TRUE(plain.TabStop());
  EXPECT_EQ(plain.TabIndex(), 0);
  EXPECT_EQ(plainLabel->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

  auto& button = window.ControlNamed<fw::PushButton>("Button");
  EXPECT_EQ(button.Caption(), "Go");
  EXPECT_TRUE(button.Default());
  EXPECT_TRUE(button.Cancel());

  auto& field = window.ControlNamed<fw::TextField>("Field");
  auto* edit = static_cast<QLineEdit*>(field.widget());
  EXPECT_EQ(field.Text(), "x");
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_FALSE(edit->hasFrame());
}

// The designs' pixels are for the tests' font; a larger desktop font grows
// them across and down, a smaller one leaves them.
TEST_F(LayerTest, DesktopScaleIsOneUpToTheReferenceFontAndGrowsPastIt) {
  struct Row {
    const char* name;
    const char* family;  // nullptr: the tests' own font
    double points;
    double leastAcross, mostAcross, leastDown, mostDown;
  };
  const Row rows[] = {
      {"reference", nullptr, 0, 1, 1, 1, 1},
      {"reference named", "DejaVu Sans", 9, 1, 1, 1, 1},
      {"smaller", "DejaVu Sans", 7, 1, 1, 1, 1},
      {"11 points", "DejaVu Sans", 11, 1.2, 1.35, 1.2, 1.35},
      {"14 points", "DejaVu Sans", 14, 1.5, 1.65, 1.5, 1.65},
      // Its capitals are as wide as the reference's; its small letters and
      // spaces are wider.
      {"monospaced at the same size", "DejaVu Sans Mono", 9, 1.1, 1.3, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<testing_support::DesktopFont> font;
    if (row.family != nullptr) font.emplace(row.family, row.points);
    const fw::DesignScale scale = fw::DesktopScale();
    EXPECT_GE(scale.across, row.leastAcross);
    EXPECT_LE(scale.across, row.mostAcross);
    EXPECT_GE(scale.down, row.leastDown);
    EXPECT_LE(scale.down, row.mostDown);
  }
}

TEST_F(LayerTest, ALargerDesktopFontScalesTheDesignButNotTheScreenPosition) {
  testing_support::DesktopFont font("DejaVu Sans", 14);
  const fw::DesignScale scale = fw::DesktopScale();
  ASSERT_GT(scale.across, 1.4);
  ASSERT_GT(scale.down, 1.4);
  const auto across = [&](int units) { return static_cast<int>(std::lround(units * scale.across)); };
  const auto down = [&](int units) { return static_cast<int>(std::lround(units * scale.down)); };

  Probe& probe = fw::Shared<Probe>();
  probe.Show();
  probe.Top(120);
  probe.Left(40);
  EXPECT_EQ(probe.Top(), 120);
  EXPECT_EQ(probe.Left(), 40);
  // Sizes read in design units; the window has grown on the screen.
  EXPECT_EQ(probe.Width(), 200);
  EXPECT_EQ(probe.Height(), 100);
  EXPECT_EQ(probe.contentWidget()->size(), QSize(across(200), down(100)));
  EXPECT_EQ(probe.widget()->minimumWidth(), across(200));
  EXPECT_EQ(probe.widget()->maximumWidth(), across(200));

  // A control's edges scale, its design values stay.
  auto& stretch = probe.ControlNamed<fw::Label>("Stretch");
  EXPECT_EQ(stretch.Left(), 10);
  EXPECT_EQ(stretch.Width(), 100);
  EXPECT_EQ(stretch.ShownBounds(),
            (fw::Control::Rect{across(10), down(10), across(110) - across(10), down(60) - down(10)}));

  // Resizing takes design units, and the locked edges keep their distance.
  probe.Resize(200, 160);
  EXPECT_EQ(probe.Height(), 160);
  EXPECT_EQ(probe.contentWidget()->height(), down(160));
  EXPECT_EQ(stretch.ShownBounds().Height, down(160) - down(100) + down(60) - down(10));
  auto& bottom = probe.ControlNamed<fw::PushButton>("Bottom");
  EXPECT_EQ(down(160) - (bottom.ShownBounds().Top + bottom.ShownBounds().Height), down(100) - down(90));
  probe.Resize(200, 50);  // shorter than the minimum is refused
  EXPECT_EQ(probe.Height(), 100);
  probe.Close();

  // A text size in pixels grows no taller than the design's other pixels.
  auto& full = fw::Shared<Designed>().ControlNamed<fw::Label>("Full");
  const QFont grown = full.widget()->font();
  QFont designed = grown;
  designed.setPixelSize(17);
  EXPECT_GT(grown.pixelSize(), 17);
  EXPECT_LE(QFontMetricsF(grown).height(), QFontMetricsF(designed).height() * scale.down);
}
