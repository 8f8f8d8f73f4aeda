#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <map>
#include <memory>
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

// Looks at the modal dialog once it is up, then presses the button with the
// given caption; gives up (closing the dialog) after a few seconds.
void InspectThenPress(SeenDialog& seen, const QString& caption, QObject& context) {
  auto* timer = new QTimer(&context);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, &context, [&seen, caption, timer, ticks] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) {
      if (++*ticks > 250) {
        timer->stop();
        ADD_FAILURE() << "no dialog came up";
      }
      return;
    }
    timer->stop();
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
  timer->start(20);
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

}  // namespace
