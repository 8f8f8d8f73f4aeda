#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Label.h"
#include "NameTablesFixture.h"
#include "PushButton.h"
#include "Separator.h"
#include "TextField.h"

using testing_support::WriteFile;

namespace {

int Occurrences(const std::vector<std::string>& rows, const std::string& name) {
  return static_cast<int>(std::count(rows.begin(), rows.end(), name));
}

}  // namespace

TEST_F(NameTablesTest, AddNameWithEmptyFieldAddsNothingButRefreshesCount) {
  const Names before = Rows(kFirstTable);
  Table(kFirstTable).CountLabel().Text("stale");
  AddName(kFirstTable, "");
  EXPECT_EQ(Rows(kFirstTable), before);
  EXPECT_EQ(Table(kFirstTable).NewWord().Text(), "");
  EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), "164");
}

// A name goes in exactly as typed: blanks kept, duplicates added, and the
// field is emptied for the next one.
TEST_F(NameTablesTest, AddNameKeepsTextAsTyped) {
  const struct {
    const char* name;
    std::string typed;
  } rows[] = {{"LeadingAndTrailingBlanks", "  Amelia "}, {"OnlyBlanks", "   "}, {"Duplicate", "Amelia"},
              {"DuplicateAgain", "Amelia"}, {"NonAscii", "Zoë Ångström"}};
  int expected = 164;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = Occurrences(Rows(kFirstTable), row.typed);
    AddName(kFirstTable, row.typed);
    ++expected;
    EXPECT_EQ(Occurrences(Rows(kFirstTable), row.typed), before + 1);
    EXPECT_EQ(Table(kFirstTable).Quillbank().ListCount(), expected);
    EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), std::to_string(expected));
    EXPECT_EQ(Table(kFirstTable).NewWord().Text(), "");
    const Names now = Rows(kFirstTable);
    EXPECT_TRUE(std::is_sorted(now.begin(), now.end(), fw::NameLess));
  }
}

// Add Name sorts the whole table, not only the new row: a loaded table in
// file order comes out sorted.
TEST_F(NameTablesTest, AddNameSortsAWholeLoadedTable) {
  WriteFile(DocPath("unsorted.txt"), "Zed\namy\nBob\nadam\n");
  LoadFile(kFirstTable, DocPath("unsorted.txt"));
  ASSERT_EQ(Rows(kFirstTable), (Names{"Zed", "amy", "Bob", "adam"}));
  AddName(kFirstTable, "Carl");
  EXPECT_EQ(Rows(kFirstTable), (Names{"adam", "amy", "Bob", "Carl", "Zed"}));
}

TEST_F(NameTablesTest, DeleteNameAsksForTheSelectedRowOnly) {
  struct Row {
    const char* name;
    const char* select;         // name of the row to select, if any
    std::optional<int> answer;  // code the user answers, if asked
    bool removed;
  };
  const Names defaults = Rows(kFirstTable);
  // The last row once made the list select the row above it after the
  // removal, and the walk asked about that one too.
  const Row rows[] = {{"NoSelectionAsksNothing", nullptr, std::nullopt, false},
                      {"CancelKeepsRow", "Amelia", 2, false},
                      {"OkRemovesRow", "Amelia", 1, true},
                      {"OkOnTheLastRowAsksOnce", "Zoe", 1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Table(kFirstTable).UseDefaultList().Push();
    dialogs().Questions.clear();
    const int picked = row.select == nullptr
                           ? -1
                           : static_cast<int>(std::find(defaults.begin(), defaults.end(), row.select) -
                                              defaults.begin());
    if (row.select) Table(kFirstTable).Quillbank().ListIndex(picked);
    if (row.answer) dialogs().AnswerMsgBox(*row.answer);
    Table(kFirstTable).CountLabel().Text("stale");

    Table(kFirstTable).DeleteWord().Push();

    if (row.answer) {
      ASSERT_EQ(dialogs().Questions.size(), 1u);
      EXPECT_EQ(dialogs().Questions[0].Prompt, std::string("Press OK to delete row - ") + row.select);
      EXPECT_EQ(dialogs().Questions[0].Style, 305);
      EXPECT_EQ(dialogs().Questions[0].Title, "");
    } else {
      EXPECT_TRUE(dialogs().Questions.empty());
    }
    Names expected = defaults;
    if (row.removed) expected.erase(expected.begin() + picked);
    EXPECT_EQ(Rows(kFirstTable), expected);
    EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), std::to_string(expected.size()));
    EXPECT_EQ(Table(kFirstTable).Quillbank().ListIndex(), row.removed ? -1 : picked);
  }
}

// Delete Name of a 20,000,000-character name once laid the whole name out
// in its prompt for minutes: the prompt shows a bounded piece of it with
// "…", while the program asks about and keeps the name whole.
TEST_F(NameTablesTest, DeleteNamePromptShortensAHugeNameTheTableKeepsWhole) {
  const std::string name(20'000'000, 'x');
  WriteFile(DocPath("huge.txt"), name);
  LoadFile(kFirstTable, DocPath("huge.txt"));
  ASSERT_TRUE(Rows(kFirstTable) == Names{name}) << "Load File lost the name";
  Table(kFirstTable).Quillbank().ListIndex(0);
  dialogs().AnswerMsgBox(2);

  Table(kFirstTable).DeleteWord().Push();

  ASSERT_EQ(dialogs().Questions.size(), 1u);
  EXPECT_TRUE(dialogs().Questions[0].Prompt == "Press OK to delete row - " + name)
      << "the prompt lost the name";
  const std::string& shown = dialogs().Questions[0].Shown;
  EXPECT_LE(shown.size(), 2000u);
  EXPECT_TRUE(shown.starts_with("Press OK to delete row - xxx")) << shown.substr(0, 40);
  EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
  EXPECT_TRUE(Rows(kFirstTable) == Names{name}) << "the table lost the name";
}

TEST_F(NameTablesTest, ClearTableAsksFirst) {
  const Names before = Rows(kFirstTable);
  Table(kFirstTable).CountLabel().Text("stale");
  dialogs().AnswerMsgBox(2);
  Table(kFirstTable).ClearTable().Push();
  ASSERT_EQ(dialogs().Questions.size(), 1u);
  EXPECT_EQ(dialogs().Questions[0].Prompt, "Last chance - I'm going to clear the table!");
  EXPECT_EQ(dialogs().Questions[0].Style, 305);
  EXPECT_EQ(dialogs().Questions[0].Title, "");
  EXPECT_EQ(Rows(kFirstTable), before);
  EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), "stale") << "a refused clear refreshes nothing";

  dialogs().AnswerMsgBox(1);
  Table(kFirstTable).ClearTable().Push();
  EXPECT_TRUE(Rows(kFirstTable).empty());
  const std::string count = Table(kFirstTable).CountLabel().Text();
  EXPECT_TRUE(count == "" || count == "0") << count;
  EXPECT_EQ(Table(kFirstTable).Quillbank2().ListCount(), 164) << "the default list stays";

  // An empty table is asked about all the same.
  dialogs().AnswerMsgBox(2);
  Table(kFirstTable).ClearTable().Push();
  EXPECT_EQ(dialogs().Questions.size(), 3u);
}

// Use Default List replaces whatever the table holds, without asking, by
// the same sorted list the first run gave.
TEST_F(NameTablesTest, UseDefaultListRestoresTheSortedDefaults) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const Names firstRun = Rows(*kind);
    WriteFile(DocPath("other.txt"), "Zed\namy\n");
    LoadFile(*kind, DocPath("other.txt"));
    AddName(*kind, "Bob");
    dialogs().Questions.clear();
    Table(*kind).CountLabel().Text("stale");

    Table(*kind).UseDefaultList().Push();

    EXPECT_TRUE(dialogs().Questions.empty());
    EXPECT_EQ(Rows(*kind), firstRun);
    EXPECT_EQ(Table(*kind).CountLabel().Text(), std::to_string(kind->defaultCount));
    EXPECT_EQ(Table(*kind).Quillbank2().Rows(), Defaults(*kind)) << "the default list itself keeps its order";
  }
}

// Typing makes Add Name the default button, so Return adds the name.
TEST_F(NameTablesTest, TypingMakesAddNameTheDefaultButton) {
  vantory::NameTableWindow& w = Table(kFirstTable);
  EXPECT_FALSE(w.AddWord().Default());
  EXPECT_FALSE(w.DeleteWord().Default());

  w.NewWord().Text("Zebedee");
  EXPECT_TRUE(w.AddWord().Default());
  EXPECT_FALSE(w.DeleteWord().Default());

  w.PressDefaultButton();
  EXPECT_EQ(Occurrences(Rows(kFirstTable), "Zebedee"), 1);
  EXPECT_EQ(w.NewWord().Text(), "");
  EXPECT_TRUE(w.AddWord().Default()) << "Add Name stays the default";

  // Return on the empty field adds nothing.
  w.PressDefaultButton();
  EXPECT_EQ(w.Quillbank().ListCount(), 165);
  EXPECT_TRUE(dialogs().Questions.empty());
}

// The Names menu shows one table window at 47, 370 and closes the other,
// which stores its table on the way.
TEST_F(NameTablesTest, NamesMenuShowsOneWindowAndClosesTheOther) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const TableKind& other = kind == &kFirstTable ? kLastTable : kFirstTable;
    // Unsaved edits in the other window; a stale copy in the main window.
    AddName(other, "Zebedee");
    const Names otherTable = Rows(other);
    other.mainCopy(Main()).SetRows({"stale"});

    ASSERT_TRUE(Choose(Main(), kind->showItem));

    EXPECT_EQ(Live(other), nullptr);
    EXPECT_EQ(StoreText(other), Lines(otherTable));
    EXPECT_EQ(MainCopy(other), otherTable);
    ASSERT_NE(Live(*kind), nullptr);
    EXPECT_TRUE(Table(*kind).Visible());
    EXPECT_EQ(Table(*kind).Top(), 47);
    EXPECT_EQ(Table(*kind).Left(), 370);
    EXPECT_EQ(Table(*kind).Title(), kind == &kFirstTable ? "First Names" : "Last Names");
    Table(*kind).Close();
  }
}

// Choosing the shown window again moves it back and closes the other once
// more (building it first), so the other's store is read and written again.
TEST_F(NameTablesTest, NamesMenuOnTheShownWindowMovesItBack) {
  ASSERT_TRUE(Choose(Main(), "NamesShowFirstNames"));
  fw::Window* shown = Live(kFirstTable);
  ASSERT_NE(shown, nullptr);
  shown->Top(200);
  shown->Left(500);
  ASSERT_EQ(Live(kLastTable), nullptr);
  const Names lastTable = MainCopy(kLastTable);
  WriteFile(StorePath(kLastTable), Lines(lastTable) + "Zebedee\n");
  Main().Suggestions2().SetRows({"stale"});

  ASSERT_TRUE(Choose(*shown, "NamesShowFirstNames"));

  EXPECT_EQ(Live(kFirstTable), shown);
  EXPECT_TRUE(shown->Visible());
  EXPECT_EQ(shown->Top(), 47);
  EXPECT_EQ(shown->Left(), 370);
  EXPECT_EQ(Live(kLastTable), nullptr);
  Names withZebedee = lastTable;
  withZebedee.push_back("Zebedee");
  EXPECT_EQ(MainCopy(kLastTable), withZebedee);
}

// A closed window comes back, from the menu, with the table stored at its
// close.
TEST_F(NameTablesTest, ReopenedWindowShowsTheTableStoredAtClose) {
  ASSERT_TRUE(Choose(Main(), "NamesShowLastNames"));
  AddName(kLastTable, "Zebedee");
  const Names edited = Rows(kLastTable);
  fw::Window* first = Live(kLastTable);
  first->Close();
  ProcessEvents();
  ASSERT_TRUE(Choose(Main(), "NamesShowLastNames"));
  EXPECT_NE(Live(kLastTable), nullptr);
  EXPECT_EQ(Rows(kLastTable), edited);
  EXPECT_TRUE(Table(kLastTable).Visible());
}

// The count label groups thousands.
TEST_F(NameTablesTest, CountLabelGroupsThousands) {
  const struct {
    const char* name;
    int rows;
    const char* shown;
  } rows[] = {{"Twelve", 12, "12"}, {"NineHundredNinetyNine", 999, "999"}, {"OneThousand", 1000, "1,000"},
              {"FifteenHundred", 1500, "1,500"}, {"OverAMillion", 1234567, "1,234,567"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text;
    for (int i = 0; i < row.rows; ++i) text += "N" + std::to_string(i) + "\n";
    WriteFile(DocPath("count.txt"), text);
    LoadFile(kFirstTable, DocPath("count.txt"));
    ASSERT_EQ(Table(kFirstTable).Quillbank().ListCount(), row.rows);
    EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), row.shown);
  }
}

// The window design, the same for both windows but for the title.
TEST_F(NameTablesTest, WindowDesign) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const fw::WindowDesign& d = Table(*kind).Design();
    EXPECT_EQ(d.Title, kind == &kFirstTable ? "First Names" : "Last Names");
    EXPECT_EQ(Table(*kind).Title(), d.Title);
    EXPECT_EQ(Table(*kind).Width(), 320);
    EXPECT_EQ(Table(*kind).Height(), 520);
    EXPECT_EQ(d.MinWidth, 320);
    EXPECT_EQ(d.MaxWidth, 320);
    EXPECT_EQ(d.MinHeight, 520);
    EXPECT_EQ(d.MaxHeight, 32000);
    EXPECT_TRUE(d.Resizeable);
    EXPECT_TRUE(d.CloseButton);
    EXPECT_FALSE(d.MinimizeButton);
    EXPECT_FALSE(d.MaximizeButton);
    EXPECT_FALSE(d.Visible);
    EXPECT_EQ(Table(*kind).MenuBar(), Main().MenuBar()) << "the shared bar";
  }
}

// Every control of both windows: place, size, anchoring, text, tab order.
// Last Names has its lower controls 2 px right and lower, its count row
// only 2 px right, and its lists where First Names has them.
TEST_F(NameTablesTest, ControlsSitWhereTheDesignSays) {
  struct Row {
    const char* control;  // "#" stands for the count label
    int left, top, width, height;
    int lastDx, lastDy;
    bool lockLeft, lockTop, lockRight, lockBottom;
    bool bold;
    int tabIndex;
    const char* text;  // caption or label text; nullptr for none
  };
  const Row rows[] = {
      {"Quillbank", 18, 16, 282, 274, 0, 0, true, true, true, true, false, 0, nullptr},
      {"StaticText1", 18, 297, 176, 20, 2, 0, true, false, true, true, true, 1, "Number of # Names:"},
      {"#", 228, 297, 72, 20, 2, 0, true, false, true, true, true, 2, nullptr},
      {"DeleteWord", 175, 385, 125, 20, 2, 2, true, false, true, true, true, 3, "Delete Name"},
      {"AddWord", 18, 385, 125, 20, 2, 2, true, false, true, true, true, 4, "Add Name"},
      {"NewWord", 18, 341, 282, 22, 2, 2, true, false, false, true, false, 5, nullptr},
      {"AddFile", 38, 444, 80, 20, 2, 2, true, false, true, true, true, 6, "Load File"},
      {"Separator1", 22, 417, 271, 10, 2, 2, true, false, true, true, false, 8, nullptr},
      {"SaveFile", 200, 444, 80, 20, 2, 2, true, false, true, true, true, 9, "Save File"},
      {"ClearTable", 18, 484, 125, 20, 2, 2, true, false, true, true, true, 10, "Clear Table"},
      {"UseDefaultList", 175, 484, 125, 20, 2, 2, true, false, true, true, true, 11, "Use Default List"},
      {"Quillbank2", 392, 14, 262, 178, 0, 0, true, true, false, false, false, 12, nullptr},
      {"StaticText2", 18, 320, 262, 20, 2, 2, true, false, true, true, true, 13, "New Name"},
  };
  for (const TableKind* kind : kBothTables) {
    const bool last = kind == &kLastTable;
    const auto& controls = Table(*kind).Controls();
    ASSERT_EQ(controls.size(), std::size(rows)) << kind->name;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const Row& row = rows[i];
      const std::string name = std::string(row.control) == "#" ? kind->countLabel : row.control;
      SCOPED_TRACE(std::string(kind->name) + "." + name);
      const fw::Control& c = *controls[i];
      EXPECT_EQ(c.Name(), name) << "creation order";
      EXPECT_EQ(c.Left(), row.left + (last ? row.lastDx : 0));
      EXPECT_EQ(c.Top(), row.top + (last ? row.lastDy : 0));
      // The count caption is a little wider in Last Names.
      EXPECT_EQ(c.Width(), name == "StaticText1" && last ? 181 : row.width);
      EXPECT_EQ(c.Height(), row.height);
      EXPECT_EQ(c.LockLeft(), row.lockLeft);
      EXPECT_EQ(c.LockTop(), row.lockTop);
      EXPECT_EQ(c.LockRight(), row.lockRight);
      EXPECT_EQ(c.LockBottom(), row.lockBottom);
      EXPECT_EQ(c.Bold(), row.bold);
      EXPECT_EQ(c.TabIndex(), row.tabIndex);
      if (row.text != nullptr) {
        std::string text = row.text;
        if (auto at = text.find('#'); at != std::string::npos) text.replace(at, 1, last ? "Last" : "First");
        if (auto* button = dynamic_cast<const fw::PushButton*>(&c)) {
          EXPECT_EQ(button->Caption(), text);
          EXPECT_FALSE(button->Cancel());
        } else {
          EXPECT_EQ(dynamic_cast<const fw::Label&>(c).Text(), text);
        }
      }
    }
  }
}

// The user can make the window taller, never narrower, wider or shorter
// than its design.
TEST_F(NameTablesTest, WindowResizesOnlyTaller) {
  const struct {
    const char* name;
    int width, height;
    int gotWidth, gotHeight;
  } rows[] = {{"Taller", 320, 620, 320, 620},
              {"NarrowerAndShorter", 200, 400, 320, 520},
              {"WiderAndTaller", 500, 900, 320, 900},
              {"BackToDesign", 320, 520, 320, 520}};
  ASSERT_TRUE(Choose(Main(), "NamesShowFirstNames"));
  vantory::NameTableWindow& w = Table(kFirstTable);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    w.Resize(row.width, row.height);
    ProcessEvents();
    EXPECT_EQ(w.Width(), row.gotWidth);
    EXPECT_EQ(w.Height(), row.gotHeight);
  }
}

// A taller window gives the table the room and moves everything below it
// down; the hidden default list stays where it is.
TEST_F(NameTablesTest, TallerWindowGrowsTheTableAndMovesTheRestDown) {
  ASSERT_TRUE(Choose(Main(), "NamesShowLastNames"));
  vantory::NameTableWindow& w = Table(kLastTable);
  std::vector<std::pair<fw::Control*, fw::Control::Rect>> before;
  for (const auto& c : w.Controls()) before.emplace_back(c.get(), c->ShownBounds());
  w.Resize(320, 620);
  ProcessEvents();
  for (const auto& [control, was] : before) {
    SCOPED_TRACE(control->Name());
    fw::Control::Rect now = control->ShownBounds();
    if (control->Name() == "Quillbank") {
      EXPECT_EQ(now, (fw::Control::Rect{was.Left, was.Top, was.Width, was.Height + 100}));
    } else if (control->Name() == "Quillbank2") {
      EXPECT_EQ(now, was);
    } else {
      EXPECT_EQ(now, (fw::Control::Rect{was.Left, was.Top + 100, was.Width, was.Height}));
    }
  }
}
