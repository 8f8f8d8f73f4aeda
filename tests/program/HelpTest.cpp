/*
 * Checks the help window opened from the main window: it is one shared instance that shows the
 * stored help text with carriage returns turned into newlines, and it can be printed from either
 * window. Printing is observed by queuing a print-dialog answer that returns a recording graphics.
 * Its draw calls are split by font, with Courier calls counted as body lines and all others as
 * footers. LinesPerBlock measures by printing how many body lines fit on one page, so the paging
 * tests build their texts from that count. Further tests cover page footers, a single time stamp
 * per print job, cancelled print dialogs, and a hidden button that reports the text selection.
 */
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Date.h"
#include "Help.h"
#include "HelpText.h"
#include "ProgramFixture.h"
#include "RecordingGraphics.h"
#include "SharedWindows.h"
#include "Window1.h"

namespace {

using vantory::Help;

class HelpTest : public ProgramTest {
 protected:
  fw::Window& Main() { return fw::Shared<vantory::Window1>(); }

  // Same dynamic_cast filter over the live shared windows; an empty result means no help window is
  // open.
  static std::vector<Help*> HelpWindows() {
    std::vector<Help*> found;
    for (fw::Window* w : fw::SharedWindows::Live())
      if (auto* help = dynamic_cast<Help*>(w)) found.push_back(help);
    return found;
  }

  // Queues a print dialog answered with a recording page; returns its sink.
  std::shared_ptr<fw::Recording> AnswerWithRecording() {
    // Held by a shared_ptr so that both the test and the queued lambda, which runs when the print
    // dialog is answered, can reach the same recording.
    auto sink = std::make_shared<fw::Recording>();
    dialogs().AnswerPrinter([sink] { return fw::RecordingGraphics::Make(sink); });
    return sink;
  }

  // How many body lines the printer puts on one page, measured by printing.
  int LinesPerBlock() {
    // This assumes 200 lines fill more than one page; only the Courier calls on page 1 are
    // counted. It leaves the help text at 200 lines and ignores the result of Choose, so callers
    // set their own text afterwards.
    fw::Shared<Help>().TextArea1().Text(Lines(200));
    auto sink = AnswerWithRecording();
    Choose(fw::Shared<Help>(), "FilePrintHelp");
    int onFirstPage = 0;
    for (const auto& call : sink->Calls)
      if (call.page == 1 && call.font == "Courier") ++onFirstPage;
    return onFirstPage;
  }

  static std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\r" : "") + std::string("line ") + std::to_string(i);
    return text;
  }

  static std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    // Splitting on whitespace also splits at '\r', so words compare equal across different line
    // breaks.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }

  static std::vector<std::string> BodyWords(const fw::Recording& rec) {
    std::string body;
    for (const auto& call : rec.Calls)
      if (call.font == "Courier") body += call.text + " ";
    return Words(body);
  }

  static std::vector<fw::DrawCall> Footers(const fw::Recording& rec) {
    std::vector<fw::DrawCall> footers;
    for (const auto& call : rec.Calls)
      if (call.font != "Courier") footers.push_back(call);
    return footers;
  }

  static std::string StoredTextAsShown() {
    std::string text = vantory::kHelpText;
    for (char& c : text)
      if (c == '\r') c = '\n';
    return text;
  }

  static std::string Stamp(std::chrono::system_clock::time_point moment) {
    const fw::Date d(moment);
    // Builds the same "time, date" text that the footer stamp is expected to show.
    return d.ShortTime() + ", " + d.ShortDate();
  }
};

TEST_F(HelpTest, ShowHelpTwiceBringsUpOneWindowAndAfterCloseANewOne) {
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  auto windows = HelpWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(windows[0]->Visible());
  EXPECT_EQ(windows[0]->Title(), "Vantory Help");
  EXPECT_EQ(windows[0]->TextArea1().Text(), StoredTextAsShown());
  EXPECT_FALSE(windows[0]->TextArea1().AcceptTabs());

  windows[0]->Close();
  EXPECT_TRUE(HelpWindows().empty());
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  EXPECT_EQ(HelpWindows().size(), 1u);
}

TEST_F(HelpTest, StoredTextHasFiveParagraphsWithDoubleBlanksInTheLast) {
  const std::string text = vantory::kHelpText;
  // The stored text uses only '\r' as a line break and does not end with one.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_NE(text.back(), '\r');
  std::vector<std::string> paragraphs;
  // The text is split on "\r\r". When no more are found, substr with npos takes the rest, and the
  // loop ends after pushing that last piece, so "a\r\rb" gives "a" and "b".
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\r", start);
    paragraphs.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  ASSERT_EQ(paragraphs.size(), 5u);
  // No single '\r' is left inside a paragraph, so each paragraph is one unbroken line.
  for (const auto& p : paragraphs) EXPECT_EQ(p.find('\r'), std::string::npos) << p;
  EXPECT_EQ(paragraphs[3], "Click Names > Show Last Names to bring up the same kind of table for Last Names.");
  // The two spaces after "Tables." and "per row." are the double blanks that this test's name
  // refers to.
  EXPECT_NE(paragraphs[4].find("Tables.  Use File > Print Names"), std::string::npos);
  EXPECT_NE(paragraphs[4].find("per row.  Use File > Save Names"), std::string::npos);
}

TEST_F(HelpTest, EditsArePrintedByTheHelpWindowAndGoneAfterClose) {
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  Help& help = fw::Shared<Help>();
  help.TextArea1().Text("My own words\rsecond line");

  auto sink = AnswerWithRecording();
  ASSERT_TRUE(Choose(help, "FilePrintHelp"));
  EXPECT_EQ(BodyWords(*sink), (std::vector<std::string>{"My", "own", "words", "second", "line"}));
  EXPECT_TRUE(sink->Ended);
  // The help window's own Print Help leaves it open, edits intact.
  ASSERT_EQ(HelpWindows().size(), 1u);
  EXPECT_EQ(help.TextArea1().Text(), "My own words\nsecond line");

  help.Close();
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  EXPECT_EQ(fw::Shared<Help>().TextArea1().Text(), StoredTextAsShown());
}

TEST_F(HelpTest, MainWindowPrintsStoredTextWhenNoHelpWindowIsOpenAndLeavesNone) {
  auto sink = AnswerWithRecording();
  ASSERT_TRUE(Choose(Main(), "FilePrintHelp"));
  // With no help window open, the main window prints the stored text itself and does not open one.
  EXPECT_EQ(BodyWords(*sink), Words(vantory::kHelpText));
  EXPECT_TRUE(sink->Ended);
  EXPECT_TRUE(HelpWindows().empty());
}

TEST_F(HelpTest, MainWindowPrintsTheOpenWindowsEditsThenClosesIt) {
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  fw::Shared<Help>().TextArea1().Text("Edited before printing");
  auto sink = AnswerWithRecording();
  ASSERT_TRUE(Choose(Main(), "FilePrintHelp"));
  EXPECT_EQ(BodyWords(*sink), (std::vector<std::string>{"Edited", "before", "printing"}));
  // Printing from the main window prints the open window's edits and then closes that window.
  EXPECT_TRUE(HelpWindows().empty());
}

TEST_F(HelpTest, CancelledPrintDialog) {
  struct Row {
    const char* name;
    bool helpOpen;
    bool fromHelpWindow;
    bool helpOpenAfter;
  };
  const Row rows[] = {
      {"main window, help open: closes it", true, false, false},
      {"main window, no help open: leaves none", false, false, false},
      {"help window: stays open with its edits", true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.helpOpen) {
      ASSERT_TRUE(Choose(Main(), "HelpShow"));
      fw::Shared<Help>().TextArea1().Text("kept edits");
    }
    const int dialogsBefore = dialogs().PrintDialogs;
    // A null answer stands for the user cancelling; the dialog is still counted as shown.
    dialogs().AnswerPrinter(nullptr);
    // The static_cast gives both branches of the conditional the same type.
    fw::Window& front = row.fromHelpWindow ? static_cast<fw::Window&>(fw::Shared<Help>()) : Main();
    ASSERT_TRUE(Choose(front, "FilePrintHelp"));
    EXPECT_EQ(dialogs().PrintDialogs, dialogsBefore + 1);
    // Each window keeps its close-or-stay behaviour even when printing is cancelled.
    ASSERT_EQ(HelpWindows().size(), row.helpOpenAfter ? 1u : 0u);
    if (row.helpOpenAfter) {
      EXPECT_EQ(fw::Shared<Help>().TextArea1().Text(), "kept edits");
      // Closing here makes the next row start with no help window open.
      fw::Shared<Help>().Close();
    }
  }
}

TEST_F(HelpTest, PagesAndFootersFollowTheBlocks) {
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  const int perBlock = LinesPerBlock();
  // More than 10 shows that the measurement found a real page of body lines.
  ASSERT_GT(perBlock, 10);

  struct Row {
    const char* name;
    std::string text;
    int pages;
  };
  // Empty text still prints one page with its footers. Adding one line past two full blocks spills
  // onto a third page.
  const Row rows[] = {
      {"empty text: one page with its footer only", "", 1},
      {"one full block", Lines(perBlock), 1},
      {"exactly two blocks", Lines(2 * perBlock), 2},
      {"two blocks and a line", Lines(2 * perBlock + 1), 3},
  };
  // A fixed moment after the epoch, set as the clock, so the expected stamp is known in advance.
  const auto moment = std::chrono::system_clock::time_point{std::chrono::hours(24 * 12000 + 9)};
  fw::Date::SetClockForTesting(moment);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw::Shared<Help>().TextArea1().Text(row.text);
    auto sink = AnswerWithRecording();
    ASSERT_TRUE(Choose(fw::Shared<Help>(), "FilePrintHelp"));
    EXPECT_EQ(sink->Pages, row.pages);
    EXPECT_TRUE(sink->Ended);

    const auto footers = Footers(*sink);
    // Each page has exactly two footers, the page number first and then the stamp, which the
    // indexing below depends on.
    ASSERT_EQ(footers.size(), 2u * row.pages);
    for (int p = 1; p <= row.pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      const fw::DrawCall& number = footers[2 * (p - 1)];
      const fw::DrawCall& stamp = footers[2 * (p - 1) + 1];
      EXPECT_EQ(number.page, p);
      EXPECT_EQ(number.text, "page " + std::to_string(p));
      // The number is drawn at x 40 and the stamp at x 100, both at y 720, below the body's lowest
      // y of 708.
      EXPECT_EQ(number.x, 40);
      EXPECT_EQ(number.y, 720);
      EXPECT_EQ(stamp.page, p);
      EXPECT_EQ(stamp.text, Stamp(moment));
      EXPECT_EQ(stamp.x, 100);
      EXPECT_EQ(stamp.y, 720);
      for (const fw::DrawCall* f : {&number, &stamp}) {
        EXPECT_EQ(f->font, "Arial");
        EXPECT_FALSE(f->bold);
        EXPECT_EQ(f->size, 10);
        EXPECT_EQ(f->width, 0);
        EXPECT_EQ(f->color, (fw::Color{0, 0, 0, 0}));
      }
    }
    int bodyLines = 0;
    for (const auto& call : sink->Calls) {
      if (call.font != "Courier") continue;
      ++bodyLines;
      EXPECT_TRUE(call.bold) << call.text;
      EXPECT_EQ(call.size, 10) << call.text;
      EXPECT_EQ(call.color, (fw::Color{0, 0, 0, 0})) << call.text;
      EXPECT_EQ(call.x, 36) << call.text;
      // Body lines lie within y 36 (exclusive) to 708 (inclusive), at x 36.
      EXPECT_GT(call.y, 36) << call.text;
      EXPECT_LE(call.y, 708) << call.text;
    }
    // Each "line N" is drawn as one call of two words, so the body line count is half the word
    // count; empty text gives 0.
    EXPECT_EQ(bodyLines, static_cast<int>(Words(row.text).size()) / 2);
  }
}

TEST_F(HelpTest, OneStampPerJobTakenBeforeThePrintDialog) {
  using namespace std::chrono;
  const auto chosen = system_clock::time_point{hours(24 * 11000 + 4) + minutes(5)};
  const auto later = system_clock::time_point{hours(24 * 15000 + 14) + minutes(15)};
  // The two moments must give different stamps, or the test could not tell which one was printed.
  ASSERT_NE(Stamp(chosen), Stamp(later));

  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  fw::Shared<Help>().TextArea1().Text(Lines(2 * LinesPerBlock()));
  fw::Date::SetClockForTesting(chosen);
  auto sink = std::make_shared<fw::Recording>();
  // The user takes a while in the print dialog.
  dialogs().AnswerPrinter([sink, later] {
    // The clock moves on while the dialog is open. The footers still show the chosen time, so the
    // stamp is taken once, before the dialog.
    fw::Date::SetClockForTesting(later);
    return fw::RecordingGraphics::Make(sink);
  });
  ASSERT_TRUE(Choose(fw::Shared<Help>(), "FilePrintHelp"));
  ASSERT_EQ(sink->Pages, 2);
  const auto footers = Footers(*sink);
  ASSERT_EQ(footers.size(), 4u);
  // Footers 1 and 3 are the stamps of pages 1 and 2.
  EXPECT_EQ(footers[1].text, Stamp(chosen));
  EXPECT_EQ(footers[3].text, Stamp(chosen));
}

TEST_F(HelpTest, HiddenButtonReportsTheSelection) {
  struct Row {
    const char* name;
    int start, length;
    const char* message;
  };
  const Row rows[] = {
      {"insertion point at the start", 0, 0, "Start: 0 Length: 0"},
      {"a selection inside the text", 12, 7, "Start: 12 Length: 7"},
  };
  ASSERT_TRUE(Choose(Main(), "HelpShow"));
  Help& help = fw::Shared<Help>();
  // Out of the user's sight: right of the window's edge.
  EXPECT_GE(help.PushButton1().Left(), help.Width());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Messages are cleared for each row so that only this push's message is compared.
    dialogs().Messages.clear();
    help.TextArea1().Select(row.start, row.length);
    help.PushButton1().Push();
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{row.message});
    // Selecting text and pushing the button leave the text unchanged.
    EXPECT_EQ(help.TextArea1().Text(), StoredTextAsShown());
  }
}

}  // namespace
