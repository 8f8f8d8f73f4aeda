// <cstdio> makes EOF a macro that would mangle StyledTextPrinter::IsEOF().
#include <cstdio>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PdfText.h"
#include "PrinterGraphics.h"
#include "RecordingGraphics.h"
#include "StyledTextPrinter.h"
#include "TextLayout.h"
#include "TestFolders.h"
#include "TestText.h"

namespace {

using fw::Color;
using fw::DrawCall;
using fw::PrinterGraphics;
using fw::Recording;
using fw::RecordingGraphics;
using fw::StyledTextPrinter;


// Each DrawCall captures the font, size, bold, color and page in effect when DrawString ran, so
// later setter calls must leave earlier entries unchanged; only DrawString adds to Calls, while
// the setters and NextPage add nothing.
TEST(RecordingGraphics, RecordsEachCallWithTheStateAndPageItWasDrawnIn) {
  RecordingGraphics page;
  page.DrawString("plain", 1, 2);
  page.TextFont("Arial");
  page.TextSize(10);
  page.Bold(true);
  page.ForeColor(Color{255, 0, 0, 0});
  page.DrawString("styled", 10, 20, 100, true);
  page.NextPage();
  page.TextFont("Courier");
  page.Bold(false);
  page.DrawString("second page", 3, 4);

  // Three DrawString calls give exactly three entries, which shows that font, size, bold, color
  // and page changes are not recorded as calls of their own.
  ASSERT_EQ(page.Calls.size(), 3u);
  const DrawCall& first = page.Calls[0];
  EXPECT_EQ(first.page, 1);
  EXPECT_EQ(first.text, "plain");
  // Before any setter runs, the page is in font "System", size 12, not bold, with the all-zero
  // color.
  EXPECT_EQ(first.font, "System");
  EXPECT_EQ(first.size, 12);
  EXPECT_FALSE(first.bold);
  EXPECT_EQ(first.color, (Color{0, 0, 0, 0}));
  // A call given only text, x and y records width 0 and condense false.
  EXPECT_EQ(first.width, 0);
  EXPECT_FALSE(first.condense);

  const DrawCall& styled = page.Calls[1];
  EXPECT_EQ(styled.page, 1);
  EXPECT_EQ(styled.x, 10);
  EXPECT_EQ(styled.y, 20);
  EXPECT_EQ(styled.width, 100);
  EXPECT_TRUE(styled.condense);
  EXPECT_EQ(styled.font, "Arial");
  EXPECT_EQ(styled.size, 10);
  EXPECT_TRUE(styled.bold);
  EXPECT_EQ(styled.color, (Color{255, 0, 0, 0}));

  const DrawCall& second = page.Calls[2];
  EXPECT_EQ(second.page, 2);
  EXPECT_EQ(second.font, "Courier");
  // Size 10 was set on page one and only font and bold changed after NextPage, so the size carries
  // over to page two.
  EXPECT_EQ(second.size, 10);
  EXPECT_FALSE(second.bold);
  // Pages counts the first page plus one per NextPage: one call gives 2.
  EXPECT_EQ(page.Pages(), 2);
}

// The test keeps its own shared_ptr to the Recording, so the recorded data stays readable after
// the unique_ptr page is destroyed.
TEST(RecordingGraphics, RecordingOutlivesThePage) {
  auto sink = std::make_shared<Recording>();
  {
    std::unique_ptr<fw::Graphics> page = RecordingGraphics::Make(sink);
    page->DrawString("kept", 5, 6);
    page->NextPage();
    EXPECT_FALSE(sink->Ended);
  }
  // Leaving the inner scope destroys the page, and that is the only step between the two Ended
  // checks.
  EXPECT_TRUE(sink->Ended);
  ASSERT_EQ(sink->Calls.size(), 1u);
  EXPECT_EQ(sink->Calls[0].text, "kept");
  // Pages is 2 although the second page has no calls: NextPage alone starts a page.
  EXPECT_EQ(sink->Pages, 2);
}

TEST(RecordingGraphics, PrintableAreaDefaultsToLetterWithHalfInchMargins) {
  RecordingGraphics standard;
  // 540 by 720 is letter size, 612 by 792 points, less 36 points on each side: 612 - 72 = 540 and
  // 792 - 72 = 720.
  EXPECT_EQ(standard.Width(), 540);
  EXPECT_EQ(standard.Height(), 720);
  // A width and height given to the constructor replace the default area exactly.
  RecordingGraphics custom(200, 300);
  EXPECT_EQ(custom.Width(), 200);
  EXPECT_EQ(custom.Height(), 300);
}

// Metrics must be in points (72 dpi), not screen pixels, and follow the
// current font; layout code trusts them.
TEST(RecordingGraphics, MetricsAreInPointsAndFollowTheFont) {
  RecordingGraphics page;
  EXPECT_EQ(page.StringWidth(""), 0);
  const double ascent = page.TextAscent();
  const double height = page.TextHeight();
  // At the default size 12, the ascent must exceed 7.2 points and the line height must lie between
  // 12 and 16.8 points, which fits a 72 dpi scale.
  EXPECT_GT(ascent, 0.6 * 12);
  EXPECT_GE(height, ascent);
  EXPECT_GE(height, 12.0);
  EXPECT_LE(height, 1.4 * 12);

  const double small = page.StringWidth("Hello World");
  page.TextSize(24);
  // Doubling the size from 12 to 24 must roughly double the width (within 5%) and the line height
  // (within 10%).
  EXPECT_NEAR(page.StringWidth("Hello World"), 2 * small, 0.05 * small);
  EXPECT_NEAR(page.TextHeight(), 2 * height, 0.1 * height);
  page.TextSize(12);
  page.Bold(true);
  EXPECT_GT(page.StringWidth("Hello World"), small);
  page.Bold(false);
  // Turning bold off must restore the exact earlier width, so measuring leaves no state behind
  // from the bold setting.
  EXPECT_DOUBLE_EQ(page.StringWidth("Hello World"), small);
}

TEST(RecordingGraphics, FontNamesMapToTheirKindOfFamily) {
  struct Row {
    const char* name;
    const char* font;
    bool monospace;
  };
  const Row rows[] = {
      {"system font is proportional", "System", false},
      {"Arial is proportional", "Arial", false},
      {"Courier is monospace", "Courier", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh page for each row means only the font differs between rows.
    RecordingGraphics page;
    page.TextFont(row.font);
    const double narrow = page.StringWidth("iiiiiiii");
    const double wide = page.StringWidth("MMMMMMMM");
    // Eight i's and eight M's must measure alike within 0.01 point in a monospace font; in a
    // proportional one the M's must be more than 1.5 times as wide.
    if (row.monospace)
      EXPECT_NEAR(narrow, wide, 0.01);
    else
      EXPECT_LT(narrow * 1.5, wide);
  }
}

TEST(RecordingGraphics, InvalidUtf8IsMeasuredNotFatal) {
  RecordingGraphics page;
  // Bytes the test name calls invalid UTF-8 still measure to a positive width, and the drawn call
  // keeps the string byte for byte.
  EXPECT_GT(page.StringWidth("ab\xff\xfe\xc3"), 0);
  page.DrawString("ab\xff\xfe\xc3", 0, 0, 50);
  ASSERT_EQ(page.Calls.size(), 1u);
  EXPECT_EQ(page.Calls[0].text, "ab\xff\xfe\xc3");
}


// The fixture shares one RecordingGraphics, so LineHeight and Ascent follow whatever font and size
// the page has when they are called.
class StyledTextPrinterTest : public testing::Test {
 protected:
  double LineHeight() const { return page.TextHeight(); }
  double Ascent() const { return page.TextAscent(); }

  // Draws everything in blocks of `height` and returns how many it took.
  int DrawAll(StyledTextPrinter& printer, double x, double y, double height) {
    int blocks = 0;
    // The cap of 1000 blocks ends the loop if the printer never reaches its end; a result of 1000
    // then shows that.
    while (!printer.IsEOF() && blocks < 1000) {
      printer.DrawBlock(x, y, height);
      ++blocks;
    }
    return blocks;
  }

  // Collects the text of every recorded call in drawing order, one entry per drawn line.
  std::vector<std::string> DrawnLines() const {
    std::vector<std::string> lines;
    for (const DrawCall& call : page.Calls) lines.push_back(call.text);
    return lines;
  }

  static std::string JoinLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + ("Line " + std::to_string(i));
    return text;
  }

  RecordingGraphics page;
};

TEST_F(StyledTextPrinterTest, TextThatFitsIsDrawnInOneBlock) {
  // A width of 300 leaves room for "Hello world" on one line.
  StyledTextPrinter printer("Hello world", page, 300);
  EXPECT_FALSE(printer.IsEOF());
  printer.DrawBlock(10, 20, 200);
  EXPECT_TRUE(printer.IsEOF());
  ASSERT_EQ(page.Calls.size(), 1u);
  EXPECT_EQ(page.Calls[0].text, "Hello world");
  EXPECT_EQ(page.Calls[0].x, 10);
  // The y given to DrawBlock is the block's top; each line is drawn at its baseline, one ascent
  // lower.
  EXPECT_DOUBLE_EQ(page.Calls[0].y, 20 + Ascent());
  // Width 0 shows that the printer hands the page lines it has already broken, rather than asking
  // the page to wrap.
  EXPECT_EQ(page.Calls[0].width, 0);
}

TEST_F(StyledTextPrinterTest, TextOfTwoFullBlocksTakesExactlyTwo) {
  const int perBlock = 5;
  StyledTextPrinter printer(JoinLines(2 * perBlock), page, 300);
  // A block of exactly five line heights holds five lines, not four.
  const double height = perBlock * LineHeight();

  printer.DrawBlock(30, 50, height);
  ASSERT_EQ(page.Calls.size(), static_cast<std::size_t>(perBlock));
  EXPECT_FALSE(printer.IsEOF());
  printer.DrawBlock(30, 50, height);
  EXPECT_TRUE(printer.IsEOF());
  ASSERT_EQ(page.Calls.size(), static_cast<std::size_t>(2 * perBlock));

  for (int i = 0; i < 2 * perBlock; ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(page.Calls[i].text, "Line " + std::to_string(i + 1));
    EXPECT_EQ(page.Calls[i].x, 30);
    EXPECT_NEAR(page.Calls[i].y, 50 + Ascent() + (i % perBlock) * LineHeight(), 1e-9);
  }
}

TEST_F(StyledTextPrinterTest, BlockHoldsTheLinesWhoseBottomFits) {
  struct Row {
    const char* name;
    double heightInLines;
    std::size_t expected;
  };
  const Row rows[] = {
      {"exact multiple", 4.0, 4},
      {"half a line spare", 4.5, 4},
      {"just short of four", 3.99, 3},
      {"shorter than one line still draws one", 0.3, 1},
      {"zero height still draws one", 0.0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The page is shared across rows, so its calls are cleared before each new printer draws.
    page.Calls.clear();
    StyledTextPrinter printer(JoinLines(10), page, 300);
    // For 4.5 lines the fifth line's bottom would fall below the block, so 4 are drawn; a block
    // always draws at least one line, so printing still advances at zero height.
    printer.DrawBlock(0, 0, row.heightInLines * LineHeight());
    EXPECT_EQ(page.Calls.size(), row.expected);
  }
}

TEST_F(StyledTextPrinterTest, TextWithoutLinesIsAtItsEndAtOnce) {
  struct Row {
    const char* name;
    const char* text;
  };
  const Row rows[] = {{"empty", ""}, {"only line endings", "\r\n\n\r"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A text with no content, only line endings, must report its end before any block is drawn.
    StyledTextPrinter printer(row.text, page, 300);
    EXPECT_TRUE(printer.IsEOF());
    printer.DrawBlock(0, 0, 100);
    EXPECT_TRUE(page.Calls.empty());
  }
}

// A closing return must not push a blank block (a blank sheet) after a text
// that exactly fills its block.
TEST_F(StyledTextPrinterTest, ClosingLineEndAddsNoBlock) {
  // Three lines and a closing line end exactly fill one three-line block; DrawAll must stop after
  // that block.
  StyledTextPrinter printer(JoinLines(3) + "\n", page, 300);
  EXPECT_EQ(DrawAll(printer, 0, 0, 3 * LineHeight()), 1);
}

TEST_F(StyledTextPrinterTest, WordsWrapGreedilyWithinTheWidth) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly";
  const double width = 150;
  StyledTextPrinter printer(text, page, width);
  // A block 1000 points tall holds every line, so all of the wrapped lines end up in page.Calls.
  DrawAll(printer, 0, 0, 1000);
  const auto lines = DrawnLines();
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_LE(page.StringWidth(lines[i]), width);
    // Joining the lines with single spaces must restore the text, so each break drops exactly the
    // one space at the break.
    joined += (i ? " " : "") + lines[i];
    // Greedy: the next line's first word would not have fitted here.
    if (i + 1 < lines.size()) {
      // find returns npos when the next line has no space, and substr then takes the whole line as
      // its first word.
      const std::string nextWord = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(page.StringWidth(lines[i] + " " + nextWord), width);
    }
  }
  EXPECT_EQ(joined, text);
}

TEST_F(StyledTextPrinterTest, WordWiderThanTheWidthIsBrokenNotCut) {
  struct Row {
    const char* name;
    std::string word;
  };
  const Row rows[] = {
      {"ascii", "Pneumonoultramicroscopicsilicovolcanoconiosis"},
      {"multi-byte characters stay whole", "\xc3\x84\xc3\x96\xc3\x9c\xe2\x82\xac\xe6\x97\xa5\xe6\x9c\xac"
                                           "\xc3\x84\xc3\x96\xc3\x9c\xe2\x82\xac\xe6\x97\xa5\xe6\x9c\xac"
                                           "\xc3\x84\xc3\x96\xc3\x9c\xe2\x82\xac\xe6\x97\xa5\xe6\x9c\xac"},
  };
  // At a width of 40 points the long word cannot fit on one line, so it must be split over several
  // lines.
  const double width = 40;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    page.Calls.clear();
    StyledTextPrinter printer("Hi " + row.word + " end", page, width);
    DrawAll(printer, 0, 0, 1000);
    const auto lines = DrawnLines();
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      EXPECT_LE(page.StringWidth(line), width);
      ASSERT_FALSE(line.empty());
      // A byte whose top two bits are 10 (masked with 0xC0 it equals 0x80) is a UTF-8 continuation
      // byte, so a line starting with one would begin in the middle of a character.
      EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80) << "line starts inside a character";
      joined += line;
    }
    // The word's last piece may share its line with the next word.
    std::erase(joined, ' ');
    // With the spaces removed, the pieces compare equal to the text no matter where the word was
    // broken.
    EXPECT_EQ(joined, "Hi" + row.word + "end");
  }
}

TEST_F(StyledTextPrinterTest, EachLineEndStartsALine) {
  struct Row {
    const char* name;
    const char* text;
    std::vector<std::string> lines;  // "" is a line that only takes space
  };
  const Row rows[] = {
      {"LF", "one\ntwo", {"one", "two"}},
      {"CRLF is one ending", "one\r\ntwo", {"one", "two"}},
      {"CR", "one\rtwo", {"one", "two"}},
      {"two LFs leave an empty line", "one\n\ntwo", {"one", "", "two"}},
      {"two CRLFs leave an empty line", "one\r\n\r\ntwo", {"one", "", "two"}},
      {"two CRs leave an empty line", "one\r\rtwo", {"one", "", "two"}},
      {"LF then CR are two endings", "one\n\rtwo", {"one", "", "two"}},
      {"leading ending leaves an empty line", "\none", {"", "one"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    page.Calls.clear();
    StyledTextPrinter printer(row.text, page, 300);
    printer.DrawBlock(5, 7, 1000);
    EXPECT_TRUE(printer.IsEOF());
    std::size_t call = 0;
    for (std::size_t i = 0; i < row.lines.size(); ++i) {
      // An empty expected line draws nothing but still takes a line of space, so the baseline uses
      // i rather than call: in "one\n\ntwo", "two" sits two line heights below "one".
      if (row.lines[i].empty()) continue;
      ASSERT_LT(call, page.Calls.size());
      EXPECT_EQ(page.Calls[call].text, row.lines[i]);
      EXPECT_NEAR(page.Calls[call].y, 7 + Ascent() + static_cast<double>(i) * LineHeight(), 1e-9);
      ++call;
    }
    EXPECT_EQ(page.Calls.size(), call);
  }
}

TEST_F(StyledTextPrinterTest, LaysOutInThePagesFont) {
  const std::string text = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
  // The printer lays out in the page's font at the time it is built, so the 24-point printer below
  // must need more lines at the same width.
  StyledTextPrinter small(text, page, 200);
  DrawAll(small, 0, 0, 1000);
  const std::size_t smallLines = page.Calls.size();
  page.Calls.clear();
  page.TextSize(24);
  StyledTextPrinter large(text, page, 200);
  DrawAll(large, 0, 0, 1000);
  EXPECT_GT(page.Calls.size(), smallLines);
  // The page is still at size 24 here, so each line is measured in the font it was laid out in.
  for (const DrawCall& call : page.Calls) EXPECT_LE(page.StringWidth(call.text), 200);
}


// Wrapping as both pages do it, with QTextLayout in the page's font: every
// line within the width, nothing lost, and only as many lines as asked for,
// however long the text.
class WrappedLinesTest : public testing::Test {
 protected:
  static constexpr double kWidth = 150;

  // Words of one to twelve letters, so lines end at varied places.
  static std::string Words(std::size_t bytes) {
    std::string text;
    for (unsigned i = 0; text.size() < bytes; ++i) {
      if (!text.empty()) text += ' ';
      // Word i has 1 + (i * 7) % 12 letters, all the letter 'a' + i % 26: i = 0 gives "a", i = 1
      // gives "bbbbbbbb" and i = 2 gives "ccc"; the loop stops once the text reaches bytes, so it
      // can exceed bytes by up to one word.
      text += std::string(1 + (i * 7) % 12, static_cast<char>('a' + i % 26));
    }
    return text;
  }

  // Each line is within the width and the next one's first word would not
  // have fitted on it; joined with single spaces they give the text again.
  void ExpectGreedyAndWhole(const std::vector<std::string>& lines, const std::string& text) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      EXPECT_LE(page.StringWidth(lines[i]), kWidth);
      if (i + 1 < lines.size())
        EXPECT_GT(page.StringWidth(lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' '))), kWidth);
      joined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, text);
  }

  RecordingGraphics page;
};

TEST_F(WrappedLinesTest, LongTextWrapsWholeAndGreedily) {
  const std::string text = Words(60'000);
  // With no line count given, the whole text is laid out.
  const auto lines = page.WrappedLines(text, kWidth);
  // 60,000 bytes of short words at 150 points wide must come to more than 500 lines.
  ASSERT_GT(lines.size(), 500u);
  ExpectGreedyAndWhole(lines, text);
}

// A few lines are laid out from a piece of the text a few thousand bytes
// long, doubled until it holds them: where the piece was cut must not
// change them.
TEST_F(WrappedLinesTest, FirstLinesAreThoseOfTheWholeLayout) {
  const std::string text = Words(60'000);
  const auto all = page.WrappedLines(text, kWidth);
  // Every count, so one of them ends right where a piece is cut.
  for (std::size_t wanted = 1; wanted <= 400; ++wanted) {
    SCOPED_TRACE(std::to_string(wanted) + " lines");
    // With a count, exactly that many lines come back, and they must match the start of the whole
    // layout.
    const auto first = page.WrappedLines(text, kWidth, wanted);
    ASSERT_EQ(first.size(), wanted);
    // std::equal reads first.size() entries of all, so all needs at least 400 lines; the same text
    // gave more than 500 in the test above.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
  }
}

// A name of 20,000,000 characters with no space in it used to be measured
// one character longer at a time, for ten minutes.
TEST_F(WrappedLinesTest, HugeWordBreaksIntoLinesWithinTheWidth) {
  struct Row {
    const char* name;
    std::string piece;
  };
  const Row rows[] = {
      {"ascii", "x"},
      {"two-byte characters", "\xc3\xa9"},
      {"a letter and a combining mark", "e\xcc\x81"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The piece is repeated so the total is about 20,000,000 bytes: the two-byte piece is repeated
    // 10,000,000 times.
    const std::string huge = testing_support::Repeat(row.piece, 20'000'000 / row.piece.size());
    // Width 500, with the layout asked for only the first 80 lines.
    const auto lines = page.WrappedLines(huge, 500, 80);
    ASSERT_EQ(lines.size(), 80u);
    std::string joined;
    for (const std::string& line : lines) {
      ASSERT_FALSE(line.empty());
      EXPECT_LE(page.StringWidth(line), 500);
      // Full: one more character or cluster would not have fitted.
      EXPECT_GT(page.StringWidth(line + row.piece), 500);
      // A line length that is a multiple of the piece size means breaks fall only between whole
      // copies, so in the three-byte row the letter and its mark stay together.
      EXPECT_EQ(line.size() % row.piece.size(), 0u) << "a line ends inside a character or cluster";
      joined += line;
    }
    // Joined, the lines must be a prefix of the huge text, with nothing skipped or changed.
    EXPECT_EQ(huge.compare(0, joined.size(), joined), 0);
  }
}

// What the layout returns is what it laid out: a limit of a few lines gives
// those lines, however much text follows, in lines of one paragraph or of
// many.
TEST_F(WrappedLinesTest, HugeTextGivesOnlyTheLinesAskedFor) {
  struct Row {
    const char* name;
    std::string text;
    std::size_t wanted;
  };
  const Row rows[] = {
      {"one huge word, one line", std::string(20'000'000, 'x'), 1},
      {"one huge word, a page of lines", std::string(20'000'000, 'x'), 68},
      {"huge text of words", Words(20'000'000), 68},
      {"a million short lines", testing_support::Repeat("Ann Ames\n", 1'000'000), 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto lines = page.WrappedLines(row.text, 500, row.wanted);
    EXPECT_EQ(lines.size(), row.wanted);
    std::size_t bytes = 0;
    // The + 1 counts a separator for each line.
    for (const std::string& line : lines) bytes += line.size() + 1;
    // For 68 wanted lines the total must stay under 13,600 bytes, so no returned line carries more
    // text than a 500-point line can show.
    EXPECT_LT(bytes, 200 * row.wanted) << "lines longer than a line of the width holds";
  }
}

TEST(LinesDownTo, CountsTheLinesWhoseBaselineIsAboveTheBottom) {
  struct Row {
    const char* name;
    double y, bottom, lineHeight;
    std::size_t lines;
  };
  const Row rows[] = {
      {"bottom a whole number of lines down takes that line", 50, 80, 10, 4},
      {"a part line does not count", 50, 79.9, 10, 3},
      {"bottom at the first baseline", 50, 50, 10, 1},
      {"bottom above the first baseline still draws the first", 700, 680, 10, 1},
      {"no line height draws one", 50, 680, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // With y 50 and a line height of 10, baselines fall at 50, 60, 70 and 80: a bottom of 80
    // counts 4, and 79.9 counts 3. A bottom above y, or a line height of 0, still gives 1.
    EXPECT_EQ(fw::LinesDownTo(row.y, row.bottom, row.lineHeight), row.lines);
  }
}

using testing_support::PdfWords;
using testing_support::RunCommand;
using Word = testing_support::PdfWord;

// Returns a pointer to the first word whose text matches exactly, or nullptr; the pointer stays
// valid only while the vector does.
const Word* FindWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// Word boxes read from the PDF are measured from the sheet's edge, so the expected positions add
// this 36-point margin to the drawing coordinates.
constexpr double kMargin = 36;  // ForPdfFile's margins

// The page measures in points: the same font gives the same widths as the
// recording page, which works at 72 dpi.
TEST(PrinterGraphics, MeasuresInPoints) {
  const std::string pdf = testing_support::TestRoot() + "/metrics.pdf";
  auto printer = PrinterGraphics::ForPdfFile(pdf);
  RecordingGraphics recording;
  // The PDF page's printable area must match the recording page's default 540 by 720 within half a
  // point.
  EXPECT_NEAR(printer->Width(), 540, 0.5);
  EXPECT_NEAR(printer->Height(), 720, 0.5);
  for (const char* font : {"System", "Courier"}) {
    SCOPED_TRACE(font);
    printer->TextFont(font);
    recording.TextFont(font);
    const double expected = recording.StringWidth("Vantory names 0123");
    // Widths must agree within 2%, and line height and ascent within 5%.
    EXPECT_NEAR(printer->StringWidth("Vantory names 0123"), expected, 0.02 * expected);
    EXPECT_NEAR(printer->TextHeight(), recording.TextHeight(), 0.05 * recording.TextHeight());
    EXPECT_NEAR(printer->TextAscent(), recording.TextAscent(), 0.05 * recording.TextAscent());
  }
}

TEST(PrinterGraphics, JobThatCannotStartDrawsNothingAndDoesNotCrash) {
  const std::string blocker = testing_support::TestRoot() + "/plain file";
  // A plain file stands where the PDF's folder should be, so the output path below cannot be
  // created.
  testing_support::WriteFile(blocker, "not a folder");
  auto page = PrinterGraphics::ForPdfFile(blocker + "/out.pdf");
  EXPECT_FALSE(page->IsActive());
  // Drawing and paging are still called on the inactive page, so these steps must run on it
  // without crashing.
  page->DrawString("nothing", 0, 20, 100);
  page->NextPage();
  EXPECT_GT(page->StringWidth("still measures"), 0);
  // Releasing the page ends the job, and even after that no file may exist at the path.
  page.reset();
  EXPECT_FALSE(testing_support::FileExists(blocker + "/out.pdf"));
}

TEST(PrinterGraphics, TwoPagePdfHasTheTextWhereItWasDrawn) {
  const std::string pdf = testing_support::TestRoot() + "/two pages.pdf";
  {
    // The inner scope destroys the page, finishing the PDF before pdfinfo and PdfWords read it.
    auto page = PrinterGraphics::ForPdfFile(pdf);
    ASSERT_TRUE(page->IsActive());
    page->DrawString("Firstpage", 0, 20);
    page->TextFont("Courier");
    page->TextSize(18);
    page->Bold(true);
    page->ForeColor(Color{0, 0, 255, 0});
    page->DrawString("Boldblue", 200, 400);
    // Only "bytes" is checked later: the string must still reach the page with those bytes in its
    // middle.
    page->DrawString("bad \xff\xfe bytes", 0, 500);
    page->NextPage();
    page->DrawString("Secondpage", 100, 200);
    page->TextFont("System");
    page->TextSize(12);
    page->Bold(false);
    page->DrawString("Backagain", 100, 300);
  }
  // The path is wrapped in single quotes because it contains a space.
  const std::string info = RunCommand("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;

  const auto first = PdfWords(pdf, 1);
  const auto second = PdfWords(pdf, 2);
  struct Row {
    const char* name;
    const char* word;
    const std::vector<Word>* words;
    double x, baseline, size;
  };
  const Row rows[] = {
      {"default font", "Firstpage", &first, 0, 20, 12},
      {"changed font", "Boldblue", &first, 200, 400, 18},
      {"next page keeps the font", "Secondpage", &second, 100, 200, 18},
      {"an earlier font again", "Backagain", &second, 100, 300, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Word* word = FindWord(*row.words, row.word);
    ASSERT_NE(word, nullptr);
    // The word's left edge must lie within 2 points of the margin plus x.
    EXPECT_NEAR(word->xMin, kMargin + row.x, 2);
    // y is the baseline: the box reaches above it by most of the size and
    // below it by less than half.
    EXPECT_LT(word->yMin, kMargin + row.baseline - 0.5 * row.size);
    EXPECT_GT(word->yMax, kMargin + row.baseline);
    EXPECT_LT(word->yMax, kMargin + row.baseline + 0.45 * row.size);
  }
  EXPECT_NE(FindWord(first, "bytes"), nullptr);
  // Text drawn before NextPage must not appear on the second page.
  EXPECT_EQ(FindWord(second, "Firstpage"), nullptr);
}

TEST(PrinterGraphics, WrappedStringStaysWithinItsWidthAndLosesNothing) {
  const std::string pdf = testing_support::TestRoot() + "/wrapped.pdf";
  const std::string text = "The quick brown fox jumps over the lazy dog Pneumonoultramicroscopic";
  const std::string name = "Zo\xc3\xab M\xc3\xbcller";
  const double x = 50, y = 100, width = 100;
  double lineHeight = 0;
  {
    auto page = PrinterGraphics::ForPdfFile(pdf);
    // The line height is read at the default font, the same font the strings below are drawn in.
    lineHeight = page->TextHeight();
    page->DrawString(text, x, y, width);
    // Right at the limit the exact width decides, not an estimate.
    const double nameWidth = page->StringWidth(name);
    // The name is drawn 0.2 points narrower than its measured width at y 400, and at exactly that
    // width at y 500.
    page->DrawString(name, x, 400, nameWidth - 0.2);
    page->DrawString(name, x, 500, nameWidth);
  }
  std::vector<Word> wrapped, justOver, exact;
  for (const Word& w : PdfWords(pdf, 1))
    (w.yMin < 350 ? wrapped : w.yMin < 450 ? justOver : exact).push_back(w);

  std::string drawn, expected;
  std::set<long> lineTops;
  for (const Word& w : wrapped) {
    SCOPED_TRACE(w.text);
    drawn += w.text;
    EXPECT_GE(w.xMin, kMargin + x - 1);
    EXPECT_LE(w.xMax, kMargin + x + width + 1);
    // Rounding the top groups words on the same line, so lineTops holds one entry per distinct
    // line.
    lineTops.insert(std::lround(w.yMin));
  }
  // PdfWords splits at spaces and the loop concatenates the words, so the expected text is the
  // original with its spaces removed; a word broken across lines still matches as the pieces join.
  std::remove_copy(text.begin(), text.end(), std::back_inserter(expected), ' ');
  EXPECT_EQ(drawn, expected);
  ASSERT_GE(lineTops.size(), 4u);
  // Lines follow each other at the page's line spacing.
  EXPECT_NEAR(static_cast<double>(*std::next(lineTops.begin()) - *lineTops.begin()), lineHeight, 1.0);

  // 0.2 points short of the name's width, its two words fall on two lines one line height apart;
  // at the exact width, both words share one top.
  ASSERT_EQ(justOver.size(), 2u);
  EXPECT_NEAR(justOver[1].yMin - justOver[0].yMin, lineHeight, 1.0);
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_NEAR(exact[1].yMin, exact[0].yMin, 0.1);
}

// A huge name's lines used to run on down past the footer and off the
// page: they stop at the bottom given, and never go below the printable
// area, whatever the bottom.
TEST(PrinterGraphics, WrappedLinesStopAtTheBottom) {
  struct Row {
    const char* name;
    double y, bottom, lowest;
  };
  const Row rows[] = {
      {"the bottom given", 50, 680, 680},
      {"no bottom: the printable area's", 600, fw::Graphics::kPageBottom, 720},
      {"a bottom below the page: the printable area's", 600, 5000, 720},
  };
  // Two million x's with no space wrap into far more lines than the page can hold.
  const std::string huge(2'000'000, 'x');
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string pdf = testing_support::TestRoot() + "/bottom.pdf";
    double lineHeight = 0;
    {
      auto page = PrinterGraphics::ForPdfFile(pdf);
      page->TextSize(8);
      lineHeight = page->TextHeight();
      // The sixth argument is the bottom below which no line may be drawn.
      page->DrawString(huge, 20, row.y, 500, false, row.bottom);
    }
    const auto words = PdfWords(pdf, 1);
    std::set<long> lineTops;
    double lowest = 0;
    for (const Word& w : words) {
      EXPECT_GE(w.xMin, kMargin + 20 - 1);
      EXPECT_LE(w.xMax, kMargin + 20 + 500 + 1);
      // A word's box may reach 0.45 of the 8-point size below its baseline, so this check fails
      // only if a baseline falls below the lowest allowed.
      EXPECT_LE(w.yMax, kMargin + row.lowest + 0.45 * 8) << "a line below the bottom";
      // The top is multiplied by 10 before rounding, so lines stay distinct even if their tops are
      // less than a point apart.
      lineTops.insert(std::lround(w.yMin * 10));
      lowest = std::max(lowest, w.yMax);
    }
    // The number of distinct lines must equal LinesDownTo for the same y, bottom and line height,
    // so the lines stop at the bottom and not before it.
    EXPECT_EQ(lineTops.size(), fw::LinesDownTo(row.y, row.lowest, lineHeight));
    // The lowest box must reach past one line height above the bottom, so drawing does not stop a
    // line early.
    EXPECT_GT(lowest, kMargin + row.lowest - lineHeight) << "the lines stop short of the bottom";
  }
}

// Condensed, a text too long to be measured whole is cut to a part of it and
// still shows that more follows.
TEST(PrinterGraphics, CondensedHugeTextIsOneLineEndingInAnEllipsis) {
  const std::string pdf = testing_support::TestRoot() + "/condensed.pdf";
  {
    auto page = PrinterGraphics::ForPdfFile(pdf);
    // Passing condense as true at width 200 asks for the text on a single line.
    page->DrawString(std::string(2'000'000, 'x'), 20, 100, 200, true);
  }
  const auto words = PdfWords(pdf, 1);
  // Exactly one word means one line, with no wrapping and no spaces.
  ASSERT_EQ(words.size(), 1u);
  // The last three bytes must be the ellipsis named in the test title, showing that the cut text
  // continues.
  EXPECT_EQ(words[0].text.substr(words[0].text.size() - 3), "\xe2\x80\xa6");
  EXPECT_LE(words[0].xMax, kMargin + 20 + 200 + 1);
}

}  // namespace
