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

namespace {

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

}  // namespace
