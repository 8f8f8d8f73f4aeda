#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Dialogs.h"
#include "QtText.h"
#include "TestText.h"

namespace {

using testing_support::Repeat;

// The real Qt dialogs, whatever a test installed before.
class MessageDialogTest : public testing::Test {
 protected:
  void SetUp() override { previous_ = fw::SetDialogs(fw::MakeQtDialogs()); }
  void TearDown() override { fw::SetDialogs(std::move(previous_)); }

 private:
  std::unique_ptr<fw::Dialogs> previous_;
};

struct SeenDialog {
  bool found = false;
  QRect frame;
  QRect available;
  std::map<std::string, bool> buttons;  // caption: wholly shown
  QString message;
  QString explanation;
  bool explanationScrolls = false;
};

// Runs look on the modal dialog once it is up, from inside the dialog's own
// event loop; a dialog that does not come up within a few seconds fails.
void WhenDialogIsUp(QObject& context, std::function<void(QWidget*)> look) {
  QTimer::singleShot(0, &context, [look = std::move(look)] {
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000)) {
      ADD_FAILURE() << "no dialog came up";
      return;
    }
    look(QApplication::activeModalWidget());
  });
}

// The same for a message box; another kind of dialog fails.
void WhenMessageBoxIsUp(QObject& context, std::function<void(QMessageBox*)> look) {
  WhenDialogIsUp(context, [look = std::move(look)](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) {
      ADD_FAILURE() << "the dialog is no message box";
      return;
    }
    look(box);
  });
}

// Looks at the modal dialog once it is up, then presses the button with the
// given caption (closing the dialog when it has none).
void InspectThenPress(SeenDialog& seen, const QString& caption, QObject& context) {
  WhenDialogIsUp(context, [&seen, caption](QWidget* dialog) {
    seen.found = true;
    seen.frame = dialog->frameGeometry();
    seen.available = dialog->screen()->availableGeometry();
    QPushButton* toPress = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      const QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
      seen.buttons[button->text().toStdString()] =
          button->isVisible() && dialog->rect().contains(inDialog);
      if (button->text() == caption) toPress = button;
    }
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("message"))) seen.message = label->text();
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("explanation"))) {
      seen.explanation = label->text();
      if (auto* scroll = dialog->findChild<QScrollArea*>())
        seen.explanationScrolls = scroll->verticalScrollBar()->isVisible() &&
                                  scroll->verticalScrollBar()->maximum() > 0;
    }
    if (toPress != nullptr) {
      toPress->click();
    } else {
      ADD_FAILURE() << "no button " << caption.toStdString();
      dialog->close();
    }
  });
}

// A 10 KB description once made the upgrade dialog 1,892 pixels high on a
// 1,024-high screen, with every button off it.
TEST_F(MessageDialogTest, LongExplanationScrollsInsideADialogThatFitsTheScreen) {
  std::string description;
  for (int i = 0; description.size() < 90 * 1024; ++i)
    description += "Change " + std::to_string(i) + ": a sentence about what is new." +
                   (i % 5 == 4 ? "\n" : " ");
  fw::MessageDialog d;
  d.Title = "New version available!";
  d.Message =
      "Version 9.0.0 is now available. (You are using version 1.0.) This is a free upgrade. "
      "Would you like to automatically download this update (using your web browser)?";
  d.Explanation = description;
  d.CancelButton.Visible = true;
  d.AlternateActionButton.Caption = "Go to Website";
  d.AlternateActionButton.Visible = true;
  d.Icon = fw::MessageDialogIcon::Question;

  SeenDialog seen;
  QObject context;
  InspectThenPress(seen, "Cancel", context);
  fw::MessageDialog::Button* pressed = d.ShowModal();

  ASSERT_TRUE(seen.found);
  EXPECT_EQ(pressed, &d.CancelButton);
  EXPECT_TRUE(seen.available.contains(seen.frame))
      << "dialog " << seen.frame.width() << "x" << seen.frame.height() << " at "
      << seen.frame.x() << "," << seen.frame.y() << "; available " << seen.available.width()
      << "x" << seen.available.height();
  const std::map<std::string, bool> allShown = {
      {"OK", true}, {"Go to Website", true}, {"Cancel", true}};
  EXPECT_EQ(seen.buttons, allShown);
  EXPECT_TRUE(seen.explanation == QString::fromStdString(description))
      << "explanation changed or missing";
  EXPECT_TRUE(seen.explanationScrolls);
}

// The version in the message comes from the server: however long, the
// message shows a bounded piece of it, the rest of the message whole.
TEST_F(MessageDialogTest, MessageOfAnyLengthShowsABoundedPiece) {
  fw::MessageDialog d;
  d.Message = "Version " + std::string(2'000'000, '9') + " is now available.\rThis is a free upgrade.";
  SeenDialog seen;
  QObject context;
  InspectThenPress(seen, "OK", context);
  EXPECT_EQ(d.ShowModal(), &d.ActionButton);
  ASSERT_TRUE(seen.found);
  EXPECT_LE(seen.message.size(), 1000);
  EXPECT_TRUE(seen.message.startsWith("Version 999")) << seen.message.left(30).toStdString();
  EXPECT_TRUE(seen.message.contains(QChar(0x2026)));
  EXPECT_TRUE(seen.message.endsWith("99 is now available.\nThis is a free upgrade."))
      << seen.message.right(50).toStdString();
  EXPECT_TRUE(seen.available.contains(seen.frame));
}

// A description written with CRLF line ends once showed a blank line after
// every line of it.
TEST_F(MessageDialogTest, EachLineEndOfTheTextIsOneLineBreak) {
  fw::MessageDialog d;
  d.Message = "Version 9.0.0 is now available.";
  d.Explanation = "Faster.\r\nSmaller.\rSafer.\nDone.\r\n";
  SeenDialog seen;
  QObject context;
  InspectThenPress(seen, "OK", context);
  EXPECT_EQ(d.ShowModal(), &d.ActionButton);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.explanation.toStdString(), "Faster.\nSmaller.\nSafer.\nDone.\n");
}

// The style code decides the buttons, the icon and the default button; the
// answer is the pressed button's code, Escape counting as Cancel.
TEST_F(MessageDialogTest, MessageBoxStyleDecidesButtonsIconAndDefault) {
  using S = fw::MsgBoxStyle;
  using B = fw::MsgBoxButton;
  struct Row {
    const char* name;
    fw::MsgBoxStyle style;
    std::set<std::string> captions;
    std::string defaultCaption;
    QMessageBox::Icon icon;
    std::string press;  // empty: Escape
    fw::MsgBoxButton answer;
  };
  const Row rows[] = {
      {"ConfirmationOk", S::OKCancel | S::CautionIcon | S::SecondButtonDefault, {"OK", "Cancel"},
       "Cancel", QMessageBox::Warning, "OK", B::OK},
      {"ConfirmationEscape", S::OKCancel | S::CautionIcon | S::SecondButtonDefault, {"OK", "Cancel"},
       "Cancel", QMessageBox::Warning, "", B::Cancel},
      {"YesNoCancelThirdDefault", S::YesNoCancel | S::QuestionIcon | S::ThirdButtonDefault,
       {"Yes", "No", "Cancel"}, "Cancel", QMessageBox::Question, "No", B::No},
      {"AbortRetryIgnore", S::AbortRetryIgnore | S::StopIcon, {"Abort", "Retry", "Ignore"}, "Abort",
       QMessageBox::Critical, "Ignore", B::Ignore},
      {"RetryCancelNote", S::RetryCancel | S::NoteIcon, {"Retry", "Cancel"}, "Retry",
       QMessageBox::Information, "Retry", B::Retry},
      {"YesNoSecondDefault", S::YesNo | S::SecondButtonDefault, {"Yes", "No"}, "No", QMessageBox::NoIcon,
       "Yes", B::Yes},
      {"OkOnly", S::OK, {"OK"}, "OK", QMessageBox::NoIcon, "OK", B::OK},
  };
  // The confirmation's code is the one the name tables have always passed.
  EXPECT_EQ(static_cast<int>(rows[0].style), 305);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::set<std::string> captions;
    std::string defaultCaption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QObject context;
    WhenMessageBoxIsUp(context, [&](QMessageBox* box) {
      icon = box->icon();
      if (box->defaultButton() != nullptr) defaultCaption = box->defaultButton()->text().toStdString();
      QAbstractButton* toPress = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        captions.insert(button->text().toStdString());
        if (button->text().toStdString() == row.press) toPress = button;
      }
      if (row.press.empty()) QTest::keyClick(box, Qt::Key_Escape);
      else if (toPress != nullptr) toPress->click();
      else box->close();
    });
    const fw::MsgBoxButton answer = fw::MsgBox("Sure?", row.style, "Question");
    EXPECT_EQ(captions, row.captions);
    EXPECT_EQ(defaultCaption, row.defaultCaption);
    EXPECT_EQ(icon, row.icon);
    EXPECT_EQ(static_cast<int>(answer), static_cast<int>(row.answer));
  }
}

// The plain form: the program's name as title, the text as plain text, an OK
// button alone, which Escape presses too.
TEST_F(MessageDialogTest, PlainMessageBoxShowsItsTextWithOneOKButton) {
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  std::set<std::string> captions;
  QMessageBox::Icon icon = QMessageBox::Critical;
  QObject context;
  WhenMessageBoxIsUp(context, [&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    icon = box->icon();
    for (QAbstractButton* button : box->buttons()) captions.insert(button->text().toStdString());
    QTest::keyClick(box, Qt::Key_Escape);
  });
  fw::MsgBox("<b>Saved</b>\rall names.");
  EXPECT_EQ(title, QApplication::applicationName());
  EXPECT_EQ(text, "<b>Saved</b>\nall names.");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(captions, std::set<std::string>{"OK"});
}

// A name of any length shows in a prompt narrower than the screen, shortened
// in the middle with "…", every button in sight. The prompt used to lay
// out the whole name: a 10,000-character one ran off the screen, a
// 20,000,000-character one took minutes; what is laid out is now bounded.
// Our own long lines, a path in an error, stay whole.
TEST_F(MessageDialogTest, PromptShortensALongNameToFitTheScreen) {
  const std::string path =
      "/home/ann/Documents/vantory-lists/2026-12-12/first-names-backup-copy.txt";
  const struct {
    const char* name;
    std::string prompt;
    bool shortened;
  } rows[] = {
      {"short name", "Press OK to delete row - Bea", false},
      {"path in an error", "Save unsuccessful!\r\rCould not write " + path + ": No space left on device", false},
      {"10,000 characters", "Press OK to delete row - " + std::string(10'000, 'x'), true},
      {"20,000,000 characters", "Press OK to delete row - " + std::string(20'000'000, 'x'), true},
      {"10,000 three-byte characters", "Press OK to delete row - " + Repeat("\xE2\x82\xAC", 10'000), true},
      {"10,000 words", "Press OK to delete row - " + Repeat("Ann ", 10'000) + "Bo", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QString text;
    QRect frame, available;
    std::map<std::string, bool> buttons;
    QObject context;
    WhenMessageBoxIsUp(context, [&](QMessageBox* box) {
      text = box->text();
      frame = box->frameGeometry();
      available = box->screen()->availableGeometry();
      QAbstractButton* cancel = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        const QRect inBox(button->mapTo(box, QPoint(0, 0)), button->size());
        buttons[button->text().toStdString()] = button->isVisible() && box->rect().contains(inBox);
        if (button->text() == "Cancel") cancel = button;
      }
      if (cancel != nullptr) cancel->click();
      else box->close();
    });
    EXPECT_EQ(fw::MsgBox(row.prompt, fw::MsgBoxStyle::OKCancel | fw::MsgBoxStyle::CautionIcon),
              fw::MsgBoxButton::Cancel);

    EXPECT_LE(text.size(), 2000);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    if (row.shortened) {
      EXPECT_TRUE(text.contains(QChar(0x2026)));
      EXPECT_TRUE(text.startsWith(fw::ToQt(fw::Utf8Head(row.prompt, 30)))) << text.left(40).toStdString();
      EXPECT_TRUE(text.endsWith(fw::ToQt(fw::Utf8Tail(row.prompt, 9))))
          << text.right(20).toStdString();
    } else {
      EXPECT_EQ(text, fw::ToQtLines(row.prompt));
    }
    EXPECT_EQ(text.toStdString(), fw::MessageBoxText(row.prompt)) << "the scripted dialogs record another text";
    EXPECT_LT(frame.width(), available.width() * 9 / 10);
    EXPECT_LT(frame.height(), available.height() / 2);
    const std::map<std::string, bool> allShown = {{"OK", true}, {"Cancel", true}};
    EXPECT_EQ(buttons, allShown);
  }
}

}  // namespace
