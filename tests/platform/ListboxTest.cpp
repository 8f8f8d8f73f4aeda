#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QListView>
#include <QMimeData>

#include "Listbox.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "TestText.h"

namespace {

using testing_support::Repeat;

class ListWindow : public fw::Window {
 public:
  static constexpr const char* kClassName = "ListWindow.ListWindow";
  ListWindow() : fw::Window(kClassName) {}
  void Layout() override { ApplyDesign({.Visible = false}); }
  void CreateControls() override { AddControl<fw::Listbox>("List").Bounds(0, 0, 200, 200); }
  fw::Listbox& List() { return ControlNamed<fw::Listbox>("List"); }
};

class ListboxTest : public testing::Test {
 protected:
  void TearDown() override { fw::SharedWindows::CloseAll(); }
  fw::Listbox& list() { return fw::Shared<ListWindow>().List(); }
  QAbstractItemModel* model() { return static_cast<QListView*>(list().widget())->model(); }
};

}  // namespace

TEST_F(ListboxTest, AppendsReachTheViewInOneBatch) {
  for (int i = 0; i < 1000; ++i) list().AddRow("n" + std::to_string(i));
  EXPECT_EQ(list().ListCount(), 1000);
  EXPECT_EQ(list().Cell(999, 0), "n999");
  fw::ProcessPendingEvents();
  EXPECT_EQ(model()->rowCount(), 1000);
  EXPECT_EQ(model()->index(5, 0).data().toString(), "n5");
}

TEST_F(ListboxTest, TakeRowsIncludesUnflushedAppendsAndEmptiesTheView) {
  list().SetRows({"Amy", "Bob"});
  fw::ProcessPendingEvents();
  list().AddRow("Cy");  // not yet published to the view
  EXPECT_EQ(list().TakeRows(), (std::vector<std::string>{"Amy", "Bob", "Cy"}));
  EXPECT_EQ(list().ListCount(), 0);
  fw::ProcessPendingEvents();
  EXPECT_EQ(model()->rowCount(), 0);
}

TEST_F(ListboxTest, MissingCellsAreOutOfBounds) {
  list().AddRow("only");
  EXPECT_THROW(list().Cell(1, 0), fw::OutOfBoundsException);
  EXPECT_THROW(list().Cell(-1, 0), fw::OutOfBoundsException);
  EXPECT_THROW(list().Cell(0, 1), fw::OutOfBoundsException);
  EXPECT_THROW(list().RemoveRow(3), fw::OutOfBoundsException);
}

TEST_F(ListboxTest, InitialValueSplitsAtCarriageReturns) {
  list().InitialValue("Amy\rBob\rCy");
  EXPECT_EQ(list().Rows(), (std::vector<std::string>{"Amy", "Bob", "Cy"}));
}

TEST_F(ListboxTest, SortIsCaseBlindThenByBytes) {
  list().SortedColumn(0);
  list().ColumnSortDirection(0, fw::SortDirection::Ascending);
  struct Case {
    const char* name;
    std::vector<std::string> rows, sorted;
  } const cases[] = {
      {"case_blind", {"mcLean", "McGrath", "MacLeod", "Mackenzie"}, {"Mackenzie", "MacLeod", "McGrath", "mcLean"}},
      {"ties_by_bytes", {"amy", "Amy", "AMY"}, {"AMY", "Amy", "amy"}},
      {"prefix_first", {"Anne", "Ann", " Ann"}, {" Ann", "Ann", "Anne"}},
      // A sorted table plus one new row at the end: inserted in place.
      {"one_new_row", {"Adam", "Carl", "Zoe", "Bea"}, {"Adam", "Bea", "Carl", "Zoe"}},
      {"unsorted_whole", {"Zoe", "Adam", "Carl", "Bea"}, {"Adam", "Bea", "Carl", "Zoe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list().SetRows(c.rows);
    list().Sort();
    EXPECT_EQ(list().Rows(), c.sorted);
  }
}

TEST_F(ListboxTest, SelectionFollowsRows) {
  list().SetRows({"a", "b", "c"});
  EXPECT_EQ(list().ListIndex(), -1);
  list().ListIndex(1);
  EXPECT_TRUE(list().Selected(1));
  EXPECT_FALSE(list().Selected(0));
  list().ListIndex(-1);
  EXPECT_FALSE(list().Selected(1));
}

// Qt's view would select a neighbour of a removed current row, so a
// second Delete Name offered a name the user never picked; a drop selected
// a neighbour of the dragged row instead of the row itself.
TEST_F(ListboxTest, RemovalSelectsNothingAndADropSelectsTheMovedRow) {
  auto* view = static_cast<QListView*>(list().widget());
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int picked;      // the row the user clicked
    int moveTo;      // -1: removed; else the row it is dropped before
    std::vector<std::string> after;
    int selected;    // the row selected afterwards, -1 none
  } const cases[] = {
      {"remove_last_row", {"Adam", "Yvonne", "Zoe"}, 2, -1, {"Adam", "Yvonne"}, -1},
      {"remove_middle_row", {"Adam", "Yvonne", "Zoe"}, 1, -1, {"Adam", "Zoe"}, -1},
      {"remove_only_row", {"Zoe"}, 0, -1, {}, -1},
      {"drop_up", {"Adam", "Alison", "Amanda"}, 1, 0, {"Alison", "Adam", "Amanda"}, 0},
      {"drop_down", {"Adam", "Alison", "Amanda"}, 0, 3, {"Alison", "Amanda", "Adam"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list().SetRows(c.rows);
    list().EnableDragReorder(true);
    list().ListIndex(c.picked);
    ASSERT_EQ(view->currentIndex().row(), c.picked);
    if (c.moveTo < 0) {
      list().RemoveRow(c.picked);
    } else {
      // What the view does with a row dropped inside its own list.
      ASSERT_TRUE(model()->moveRow({}, c.picked, {}, c.moveTo));
    }
    EXPECT_EQ(list().Rows(), c.after);
    EXPECT_EQ(list().ListIndex(), c.selected);
    EXPECT_EQ(view->currentIndex().row(), c.selected);
  }
}

TEST_F(ListboxTest, DragReorderMovesARow) {
  list().SetRows({"a", "b", "c"});
  list().EnableDragReorder(true);
  // What the view does for a drag of "c" onto the top: copy in, then remove.
  QMimeData* mime = model()->mimeData({model()->index(2, 0)});
  ASSERT_TRUE(model()->dropMimeData(mime, Qt::MoveAction, 0, 0, {}));
  model()->removeRows(3, 1);
  delete mime;
  EXPECT_EQ(list().Rows(), (std::vector<std::string>{"c", "a", "b"}));
}

// Hovering a row shows its tooltip through the view, as the mouse does. A
// very long row's tip stays well inside the screen; markup in a name is
// shown as written.
TEST_F(ListboxTest, TooltipOfAVeryLongRowIsCappedAndMarkupStaysText) {
  struct Row {
    std::string name;
    std::string text;
    std::string shown;  // the tip's text, lines joined by "|"
  };
  const std::string x80(80, 'x');
  const std::string kSmile = "\xF0\x9F\x98\x80";
  const std::vector<Row> rows = {
      {"short name", "Bea", "Bea"},
      {"markup is text", "<b>Bea</b> &amp;", "<b>Bea</b> &amp;"},
      {"100,000 characters: four lines of 80",
       std::string(100000, 'x'), x80 + "|" + x80 + "|" + x80 + "|" + x80 + "\u2026"},
      {"exactly four lines: no ellipsis", std::string(320, 'x'), x80 + "|" + x80 + "|" + x80 + "|" + x80},
      {"characters, not bytes", Repeat("\xC3\xA9", 100), Repeat("\xC3\xA9", 80) + "|" + Repeat("\xC3\xA9", 20)},
      {"no character cut in two", "a" + Repeat(kSmile, 45), "a" + Repeat(kSmile, 39) + "|" + Repeat(kSmile, 6)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    list().SetRows({row.text});
    fw::ProcessPendingEvents();
    auto* view = static_cast<QListView*>(list().widget());
    view->window()->show();
    const QModelIndex index = model()->index(0, 0);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &hover);
    ASSERT_TRUE(QToolTip::isVisible());
    QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible()) tip = static_cast<QLabel*>(w);
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->width(), view->screen()->availableGeometry().width() * 3 / 4);
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QString plain = shown.toPlainText();
    plain.replace(QChar(0x2028), '|').replace('\n', '|');
    EXPECT_EQ(plain.toStdString(), row.shown);
    QToolTip::hideText();
  }
}

// A row of megabytes shows its start only, so the view lays out little;
// the cut once split a character and showed a replacement character.
TEST_F(ListboxTest, VeryLongRowShowsABoundedStartOfWholeCharacters) {
  const struct {
    const char* name;
    std::string row;
    QString shownStart;
  } rows[] = {
      {"20,000,000 characters", std::string(20'000'000, 'x'), "xxx"},
      {"three-byte characters", Repeat("\xE2\x82\xAC", 10'000), "\u20AC\u20AC\u20AC"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    list().SetRows({row.row});
    const QString shown = model()->index(0, 0).data().toString();
    EXPECT_LE(shown.size(), 1001);
    EXPECT_TRUE(shown.startsWith(row.shownStart));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_FALSE(shown.contains(QChar(0xFFFD)));
    EXPECT_EQ(list().Cell(0, 0).size(), row.row.size());
  }
}
