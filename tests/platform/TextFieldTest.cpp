#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "Runtime.h"
#include "SharedWindows.h"
#include "TextField.h"
#include "Window.h"

namespace {

class FieldWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "FieldWindow.FieldWindow";
  FieldWindow() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Visible = false}); }
  void CreateControls() override {
    auto& field = AddControl<fw::TextField>("Field");
    field.Bounds(10, 10, 200, 22);
    field.TextChange = [this](fw::TextField& f) { seen.push_back(f.Text()); };
  }
  fw::TextField& Field() const { return ControlNamed<fw::TextField>("Field"); }
  // Every text TextChange was raised with.
  std::vector<std::string> seen;
};

class TextFieldTest : public testing::Test {
 protected:
  void TearDown() override {
    fw::SharedWindows::CloseAll();
    EXPECT_TRUE(fw::SharedWindows::Live().empty());
  }
  // Pastes as the user does: the clipboard, then Ctrl+V in the field.
  static void Paste(fw::TextField& field, const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QTest::keyClick(field.widget(), Qt::Key_V, Qt::ControlModifier);
  }
};

}  // namespace

// A name with a line break would split into two rows (and an empty line,
// which ends a table) in the store: the field holds one line only.
TEST_F(TextFieldTest, LineBreaksBecomeSpacesWhetherPastedOrSet) {
  const struct {
    const char* name;
    std::string text;
    std::string kept;
  } rows[] = {
      {"Lf", "Bea\nCarl", "Bea Carl"},
      {"CrLf", "Bea\r\nCarl", "Bea Carl"},
      {"Cr", "Bea\rCarl", "Bea Carl"},
      {"TrailingLf", "Carl\n", "Carl"},
      {"BreaksAtBothEnds", "\r\nBea\nCarl\r\n", "Bea Carl"},
      {"OnlyBreaks", "\n\r\n\r", ""},
      {"NoBreak", "Zoë Ångström", "Zoë Ångström"},
  };
  FieldWindow& w = fw::Shared<FieldWindow>();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    w.Field().Text("");
    Paste(w.Field(), row.text);
    EXPECT_EQ(w.Field().Text(), row.kept);
    EXPECT_EQ(static_cast<QLineEdit*>(w.Field().widget())->cursorPosition(),
              QString::fromStdString(row.kept).size())
        << "the cursor stays after the pasted text";
    w.Field().Text(row.text);
    EXPECT_EQ(w.Field().Text(), row.kept);
  }
  // A paste into the middle of a name.
  w.Field().Text("AnnBo");
  static_cast<QLineEdit*>(w.Field().widget())->setCursorPosition(3);
  Paste(w.Field(), "\n");
  EXPECT_EQ(w.Field().Text(), "Ann Bo");
  EXPECT_EQ(static_cast<QLineEdit*>(w.Field().widget())->cursorPosition(), 4);
  // A copied line pasted after a name: its own line end goes.
  w.Field().Text("Bea ");
  static_cast<QLineEdit*>(w.Field().widget())->setCursorPosition(4);
  Paste(w.Field(), "Carl\n");
  EXPECT_EQ(w.Field().Text(), "Bea Carl");
  for (const std::string& text : w.seen)
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "TextChange saw a line break";
}

// Qt stops a line edit at 32,767 characters; a name has no length limit.
TEST_F(TextFieldTest, TakesMoreThanQtsDefaultLength) {
  FieldWindow& w = fw::Shared<FieldWindow>();
  const std::string longName(100000, 'n');
  w.Field().Text(longName);
  EXPECT_EQ(w.Field().Text().size(), longName.size());
  w.Field().Text("");
  Paste(w.Field(), longName);
  EXPECT_EQ(w.Field().Text().size(), longName.size());
}
