/*
 * Tests File > Print Names, and some of Save Names to a File, by answering the print dialog with
 * either a recording page or a PDF printer and then checking what was drawn. Moment and Stamp fix
 * the clock and build the footer text a job should show, GridSpot gives the place where the k-th
 * name belongs, and ExpectJob checks a whole recorded job against the names the fixture's
 * NextExpectedNames returns. Each test sets the clock with fw::Date::SetClockForTesting and queues
 * its dialog answer before it chooses the menu item, because the print dialog is only answered
 * from that queue. The empty-table cases run as one parameterized test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "Date.h"
#include "FullNamesFixture.h"
#include "PdfText.h"
#include "PrinterGraphics.h"
#include "RecordingGraphics.h"

namespace {

using std::chrono::system_clock;

// sys_days counts UTC days, so the result is a UTC moment. For example, (2021, 3, 4, 5, 6) is
// 05:06 on 4 March 2021.
system_clock::time_point Moment(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute};
}

// Builds the expected footer stamp with fw::Date's own short formats, time first, so the tests
// never hard-code a date format.
std::string Stamp(system_clock::time_point moment) {
  const fw::Date date(moment);
  return date.ShortTime() + ", " + date.ShortDate();
}

// The defaulted == compares page, x and y exactly, doubles included, and operator<< below lets
// gtest print a mismatch readably.
struct Spot {
  int page;
  double x, y;
  bool operator==(const Spot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Spot& s) {
  return out << "page " << s.page << " at (" << s.x << ", " << s.y << ")";
}

// Where the k-th full name of a job (from 0) belongs: five to a row, 115
// apart from x 20; 32 rows, 20 apart from y 50; 160 to a page.
Spot GridSpot(std::size_t k) {
  // Worked case: k = 161 gives onPage 1, page 2, x 135, y 50. k = 159 gives page 1, x 20 + 115 * 4
  // = 480, y 50 + 20 * 31 = 670, the last spot on a page.
  const int onPage = static_cast<int>(k % 160);
  return {static_cast<int>(k / 160) + 1, 20.0 + 115 * (onPage % 5), 50.0 + 20 * (onPage / 5)};
}

// Checks a whole recorded job: each page opens with the heading and ends
// with its footer, the names come in the order drawn at their grid spots,
// and every text is drawn 500 wide, not condensed, in the page's own font
// and colour. Returns the calls that drew names.
std::vector<fw::DrawCall> ExpectJob(const fw::Recording& job, const std::vector<std::string>& names, int pages,
                                    const std::string& stamp) {
  std::vector<fw::DrawCall> nameCalls;
  EXPECT_TRUE(job.Ended) << "the print job was left open";
  EXPECT_EQ(job.Pages, pages);
  // A fresh RecordingGraphics supplies the default font and colour, so a job that changes either
  // one fails here.
  const fw::RecordingGraphics untouched;
  for (const fw::DrawCall& call : job.Calls) {
    EXPECT_EQ(call.width, 500) << call.text;
    EXPECT_FALSE(call.condense) << call.text;
    EXPECT_EQ(call.font, untouched.TextFont()) << call.text;
    EXPECT_EQ(call.color, untouched.ForeColor()) << call.text;
  }
  // Pages must be drawn in order; a call for page 1 after page 2 breaks the sort.
  EXPECT_TRUE(std::is_sorted(job.Calls.begin(), job.Calls.end(),
                             [](const fw::DrawCall& a, const fw::DrawCall& b) { return a.page < b.page; }));

  // The per-page counts are compared with the total at the end, so calls on a page numbered
  // outside 1..pages are caught.
  std::size_t counted = 0;
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<fw::DrawCall> calls;
    for (const fw::DrawCall& call : job.Calls)
      if (call.page == page) calls.push_back(call);
    counted += calls.size();
    // A page needs at least the heading and two footer lines; continue keeps the indexing below
    // from running past the end.
    if (calls.size() < 3) {
      ADD_FAILURE() << "the page lacks its heading or footer";
      continue;
    }
    const fw::DrawCall& heading = calls.front();
    EXPECT_EQ(heading.text, "Vantory");
    EXPECT_EQ(Spot(page, heading.x, heading.y), Spot(page, 20, 30));
    EXPECT_EQ(heading.size, 16);
    EXPECT_TRUE(heading.bold);

    // The footer is the last two calls of a page: the page number, then the stamp.
    const fw::DrawCall& pageLine = calls[calls.size() - 2];
    const fw::DrawCall& stampLine = calls.back();
    EXPECT_EQ(pageLine.text, "Page " + std::to_string(page));
    EXPECT_EQ(Spot(page, pageLine.x, pageLine.y), Spot(page, 20, 700));
    EXPECT_EQ(stampLine.text, stamp);
    EXPECT_EQ(Spot(page, stampLine.x, stampLine.y), Spot(page, 20, 720));
    for (const fw::DrawCall* footer : {&pageLine, &stampLine}) {
      EXPECT_EQ(footer->size, 8) << footer->text;
      EXPECT_FALSE(footer->bold) << footer->text;
    }

    // Every call between the heading and the footer is a name. k runs over the whole job, not the
    // page, so names carry on across pages and GridSpot(k) sees the same index.
    for (std::size_t i = 1; i + 2 < calls.size(); ++i) {
      const fw::DrawCall& call = calls[i];
      const std::size_t k = nameCalls.size();
      // Stops at the first surplus name so names[k] is never read out of range.
      if (k >= names.size()) {
        ADD_FAILURE() << "more names drawn than asked for: " << call.text;
        break;
      }
      EXPECT_EQ(call.text, names[k]) << "name " << k;
      EXPECT_EQ(Spot(call.page, call.x, call.y), GridSpot(k)) << "name " << k;
      EXPECT_EQ(call.size, 8) << "name " << k;
      EXPECT_FALSE(call.bold) << "name " << k;
      nameCalls.push_back(call);
    }
  }
  EXPECT_EQ(counted, job.Calls.size()) << "something was drawn beyond the last page";
  EXPECT_EQ(nameCalls.size(), names.size());
  return nameCalls;
}

using testing_support::RunCommand;

class PrintNamesTest : public FullNamesTest {
 protected:
  // Queues a print dialog answered with a recording page.
  std::shared_ptr<fw::Recording> AnswerWithRecordingPage() {
    // Shared so that the recording made when the dialog is answered is still the one the test
    // reads afterwards.
    auto job = std::make_shared<fw::Recording>();
    dialogs().AnswerPrinter([job] { return fw::RecordingGraphics::Make(job); });
    return job;
  }
};

TEST_F(PrintNamesTest, CountsGiveTheirPagesPositionsAndFooters) {
  struct Row {
    const char* name;
    int count;
    int pages;
    std::optional<Spot> lastName;
  };
  const Row rows[] = {
      {"one name sits under the heading", 1, 1, Spot{1, 20, 50}},
      {"five names fill the first row", 5, 1, Spot{1, 480, 50}},
      {"a sixth name starts the second row", 6, 1, Spot{1, 20, 70}},
      {"160 names fill a page and leave one of heading and footer", 160, 2, Spot{1, 480, 670}},
      {"the 161st name opens page two", 161, 2, Spot{2, 20, 50}},
      {"320 names leave a third page of heading and footer", 320, 3, Spot{2, 480, 670}},
      {"no names still give one page with heading and footer", 0, 1, std::nullopt},
      {"a negative count prints as none", -3, 1, std::nullopt},
  };
  const auto now = Moment(2021, 3, 4, 5, 6);
  fw::Date::SetClockForTesting(now);
  // Starts with a count of 0; each row then sets NamesToPrint directly before it prints.
  StartWith(SomeFirstNames(), SomeLastNames(), 0);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vantory::NamesToPrint = row.count;
    const auto job = AnswerWithRecordingPage();
    ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
    // A negative count expects no names, since std::max turns -3 into 0.
    const auto drawn = ExpectJob(*job, NextExpectedNames(std::max(row.count, 0)), row.pages, Stamp(now));
    // Rows with no expected last spot, and jobs that drew nothing, skip the position check.
    if (row.lastName && !drawn.empty()) {
      EXPECT_EQ(Spot(drawn.back().page, drawn.back().x, drawn.back().y), *row.lastName);
    }
  }
  // Exactly one print dialog per row, and no message from any of them.
  EXPECT_EQ(dialogs().PrintDialogs, static_cast<int>(std::size(rows)));
  EXPECT_TRUE(dialogs().Messages.empty());
}

TEST_F(PrintNamesTest, EveryFooterShowsTheMomentOfTheChoice) {
  const auto chosen = Moment(2021, 3, 4, 5, 6);
  const auto later = Moment(2023, 11, 12, 22, 33);
  // If both moments formatted alike, the test could not tell which one the footer used.
  ASSERT_NE(Stamp(chosen), Stamp(later));
  StartWith(SomeFirstNames(), SomeLastNames(), 321);

  fw::Date::SetClockForTesting(chosen);
  auto job = std::make_shared<fw::Recording>();
  // Time passes while the user answers the print dialog.
  dialogs().AnswerPrinter([job, later] {
    fw::Date::SetClockForTesting(later);
    return fw::RecordingGraphics::Make(job);
  });
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  // 321 names fill two pages of 160 and put one name on a third.
  ExpectJob(*job, NextExpectedNames(321), 3, Stamp(chosen));
}

TEST_F(PrintNamesTest, NameWiderThanTheColumnIsDrawnWholeAt500Wide) {
  const std::string longFirst =
      "Maximiliana Bartholomea Constantina Wilhelmina Evangelina Theodora Anastasia Seraphina";
  fw::Date::SetClockForTesting(Moment(2021, 3, 4, 5, 6));
  StartWith({longFirst}, {"Featherstonehaugh-Cholmondeley"}, 2);
  const std::string full = longFirst + " Featherstonehaugh-Cholmondeley";
  // Measures at size 8, the names' size, to prove the full name really is wider than the 500 width
  // it is drawn at.
  fw::RecordingGraphics measure;
  measure.TextSize(8);
  ASSERT_GT(measure.StringWidth(full), 500) << "the name must be wider than the wrap width";

  const auto job = AnswerWithRecordingPage();
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  const auto drawn = ExpectJob(*job, {full, full}, 1, Stamp(Moment(2021, 3, 4, 5, 6)));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, full);
  EXPECT_EQ(drawn[0].width, 500);
}

TEST_F(PrintNamesTest, CancelPrintsNothingShowsNothingAndDrawsNothing) {
  StartWith(SomeFirstNames(), SomeLastNames(), 10);
  // An empty answer cancels the print dialog.
  dialogs().AnswerPrinter({});
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  EXPECT_EQ(dialogs().PrintDialogs, 1);
  EXPECT_TRUE(dialogs().Messages.empty());

  // The generators did not move: the next job starts the sequence.
  vantory::NamesToPrint = 3;
  fw::Date::SetClockForTesting(Moment(2021, 3, 4, 5, 6));
  const auto job = AnswerWithRecordingPage();
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  ExpectJob(*job, NextExpectedNames(3), 1, Stamp(Moment(2021, 3, 4, 5, 6)));
}

TEST_F(PrintNamesTest, PrintsPagesToPdfWithHeadingAndPageNumbers) {
  const auto now = Moment(2021, 3, 4, 5, 6);
  fw::Date::SetClockForTesting(now);
  StartWith(SomeFirstNames(), SomeLastNames(), 161);
  const std::string pdf = testing_support::TestRoot() + "/names.pdf";
  // This time the job goes to a real PDF file, read back with the pdfinfo and pdftotext
  // command-line tools. 161 names need two pages.
  dialogs().AnswerPrinter([pdf] { return fw::PrinterGraphics::ForPdfFile(pdf); });
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  const auto names = NextExpectedNames(161);

  const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\s"))) << info;
  const std::string first = RunCommand("pdftotext -f 1 -l 1 '" + pdf + "' - 2>&1");
  const std::string second = RunCommand("pdftotext -f 2 -l 2 '" + pdf + "' - 2>&1");
  for (const std::string& page : {first, second}) {
    EXPECT_NE(page.find("Vantory"), std::string::npos) << page;
    EXPECT_NE(page.find(Stamp(now)), std::string::npos) << page;
  }
  EXPECT_NE(first.find("Page 1"), std::string::npos) << first;
  // Page 1's text must not hold page 2's number.
  EXPECT_EQ(first.find("Page 2"), std::string::npos) << first;
  EXPECT_NE(second.find("Page 2"), std::string::npos) << second;
  EXPECT_NE(second.find(names.back()), std::string::npos) << second;
  EXPECT_NE(first.find(names.front()), std::string::npos) << first;
}

// A first name of millions of characters (Load File of a file with no line
// break) froze printing for minutes, and its lines ran on down over the
// footer and off the page. The same calls are made; each name's lines stop
// at the last row of names, and only the footer is drawn below it.
TEST_F(PrintNamesTest, HugeNameStopsAtTheLastRowAndLeavesTheFooterClear) {
  const auto now = Moment(2021, 3, 4, 5, 6);
  fw::Date::SetClockForTesting(now);
  // A single first name of 2,000,000 characters, printed five times with the one last name.
  StartWith({std::string(2'000'000, 'x')}, {"Ames"}, 5);
  const auto names = NextExpectedNames(5);

  const auto job = AnswerWithRecordingPage();
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  // Each name call must carry a bottom limit of 680 on the recording page.
  for (const fw::DrawCall& call : ExpectJob(*job, names, 1, Stamp(now))) EXPECT_EQ(call.bottom, 680);

  const std::string pdf = testing_support::TestRoot() + "/huge.pdf";
  dialogs().AnswerPrinter([pdf] { return fw::PrinterGraphics::ForPdfFile(pdf); });
  ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
  // Words whose top lies below kMargin + 690 are taken as footer text. Every other word must end
  // within 0.45 of the font size below row 680.
  constexpr double kMargin = 36, kSize = 8;
  std::string footer;
  double lowest = 0;
  for (const testing_support::PdfWord& word : testing_support::PdfWords(pdf, 1)) {
    if (word.yMin > kMargin + 690) {
      footer += (footer.empty() ? "" : " ") + word.text;
      continue;
    }
    EXPECT_LE(word.yMax, kMargin + 680 + 0.45 * kSize) << "a line below the last row: " << word.text.substr(0, 20);
    lowest = std::max(lowest, word.yMax);
  }
  EXPECT_EQ(footer, "Page 1 " + Stamp(now)) << "something drawn over the footer";
  // The lowest line must come within 1.5 sizes of row 680, so a name's lines are cut at the last
  // row rather than stopping well short of it.
  EXPECT_GT(lowest, kMargin + 680 - 1.5 * kSize) << "the name's lines stop short of the last row";
}

// Printing or saving full names from an empty table: a plain message names
// the table before any dialog opens (a print or save dialog the test did
// not answer fails it); nothing is drawn or written, no table or store file
// is touched.
struct EmptyTableCase {
  const char* name;
  std::vector<std::string> firsts, lasts;
  const char* item;
  const char* message;
};
// Lets gtest print a case by its name alone instead of dumping its bytes.
void PrintTo(const EmptyTableCase& c, std::ostream* out) { *out << c.name; }

class DrawFromEmptyTable : public PrintNamesTest, public testing::WithParamInterface<EmptyTableCase> {};

TEST_P(DrawFromEmptyTable, NamesTheTableAndOpensNoDialog) {
  const EmptyTableCase& c = GetParam();
  StartWith(c.firsts, c.lasts, 10);
  // Read before the choice so the test can show that neither store file is rewritten.
  const std::string firstStore = testing_support::ReadFile(StorePath("firstnames.txt"));
  const std::string lastStore = testing_support::ReadFile(StorePath("lastnames.txt"));

  ASSERT_TRUE(Choose(Main(), c.item));
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{c.message});
  EXPECT_EQ(dialogs().PrintDialogs, 0);
  EXPECT_TRUE(dialogs().FileDialogs.empty());
  // An empty Documents folder means no names file was saved.
  EXPECT_TRUE(FolderListing(testing_support::DocumentsPath()).empty());

  EXPECT_NE(fw::SharedWindows::Find(vantory::Window1::kClassName), nullptr);
  EXPECT_EQ(Main().Suggestions().Rows(), c.firsts);
  EXPECT_EQ(Main().Suggestions2().Rows(), c.lasts);
  EXPECT_EQ(testing_support::ReadFile(StorePath("firstnames.txt")), firstStore);
  EXPECT_EQ(testing_support::ReadFile(StorePath("lastnames.txt")), lastStore);
}

// No name to draw needs no name in the tables: a count of 0 or less prints
// the heading and footer on one page, or saves an empty file, whatever the
// tables hold.
TEST_F(PrintNamesTest, NoNameToDrawNeedsNoTable) {
  struct Row {
    const char* name;
    std::vector<std::string> firsts, lasts;
    int count;
  };
  const Row rows[] = {
      {"count 0, first-name table empty", {}, {"Ames"}, 0},
      {"count -3, first-name table empty", {}, {"Ames"}, -3},
      {"count 0, last-name table empty", {"Ann"}, {}, 0},
      {"count -3, both tables empty", {}, {}, -3},
  };
  const auto now = Moment(2021, 3, 4, 5, 6);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw::Date::SetClockForTesting(now);
    // Each row starts a fresh program, and the TearDown and SetUp at the end reset it for the next
    // row.
    StartWith(row.firsts, row.lasts, row.count);
    const auto job = AnswerWithRecordingPage();
    ASSERT_TRUE(Choose(Main(), "FilePrintNames"));
    ExpectJob(*job, {}, 1, Stamp(now));

    const std::string saved = testing_support::DocumentsPath() + "/none.txt";
    dialogs().AnswerFile(saved);
    ASSERT_TRUE(Choose(Main(), "FileSaveNamestoaFile"));
    EXPECT_TRUE(testing_support::FileExists(saved));
    // With nothing to draw, Save writes a file, and that file is empty.
    EXPECT_EQ(testing_support::ReadFile(saved), "");
    EXPECT_TRUE(dialogs().Messages.empty());
    TearDown();
    SetUp();
  }
}

constexpr const char* kFirstEmpty = "The first-name table is empty: add names in Names > Show First Names.";
constexpr const char* kLastEmpty = "The last-name table is empty: add names in Names > Show Last Names.";

// Test names come from each case's name field. The last case has both tables empty yet expects
// only the first-name message, so the first table is checked first.
INSTANTIATE_TEST_SUITE_P(
    Tables, DrawFromEmptyTable,
    testing::Values(
        EmptyTableCase{"PrintFirstNamesEmpty", {}, {"Ames", "Bell"}, "FilePrintNames", kFirstEmpty},
        EmptyTableCase{"SaveFirstNamesEmpty", {}, {"Ames", "Bell"}, "FileSaveNamestoaFile", kFirstEmpty},
        EmptyTableCase{"PrintLastNamesEmpty", {"Ann", "Bo"}, {}, "FilePrintNames", kLastEmpty},
        EmptyTableCase{"SaveLastNamesEmpty", {"Ann", "Bo"}, {}, "FileSaveNamestoaFile", kLastEmpty},
        EmptyTableCase{"PrintBothEmptyNamesTheFirst", {}, {}, "FilePrintNames", kFirstEmpty}),
    [](const testing::TestParamInfo<EmptyTableCase>& info) { return std::string(info.param.name); });

}  // namespace
