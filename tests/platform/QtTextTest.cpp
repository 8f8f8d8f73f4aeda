#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>

#include "QtText.h"
#include "TestText.h"

namespace {

using testing_support::Repeat;

using namespace std::string_literals;

// Every control, dialog and print page shows line ends through these rules,
// so a CRLF from a file or a server never shows as two breaks.
TEST(QtText, EachLineEndBecomesOneBreakOrOneSpace) {
  const struct {
    const char* name;
    std::string text;
    QString lines;
    QString oneLine;
  } rows[] = {
      {"cr", "Ann\rBo", "Ann\nBo", "Ann Bo"},
      {"lf", "Ann\nBo", "Ann\nBo", "Ann Bo"},
      {"crlf", "Ann\r\nBo", "Ann\nBo", "Ann Bo"},
      {"lfcr_is_two", "Ann\n\rBo", "Ann\n\nBo", "Ann  Bo"},
      {"cr_then_crlf", "Ann\r\r\nBo", "Ann\n\nBo", "Ann  Bo"},
      {"trailing_crlf", "Ann\r\n", "Ann\n", "Ann "},
      {"none", "Zoë Ångström", "Zoë Ångström", "Zoë Ångström"},
      {"empty", "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::ToQtLines(row.text), row.lines);
    EXPECT_EQ(fw::OneLine(fw::ToQt(row.text)), row.oneLine);
    EXPECT_EQ(fw::ToQtShownLines(row.text), row.lines);
  }
}

// A name is bytes: a NUL inside it or a byte that is not UTF-8 must not cut
// what is shown short, and UTF-8 comes back byte for byte.
TEST(QtText, ConversionKeepsEveryByteOfTheName) {
  EXPECT_EQ(fw::ToQt("a\0b"s), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
  EXPECT_EQ(fw::ToQt("Bo\xff" "b"s), QStringLiteral("Bo") + QChar(0xfffd) + QStringLiteral("b"));
  const std::string name = "Zoë 李 \U0001F600";
  EXPECT_EQ(fw::FromQt(fw::ToQt(name)), name);
  const std::string text = "Bea Carl";
  EXPECT_EQ(fw::ToQt(std::string_view(text).substr(0, 3)), QStringLiteral("Bea"));
}

// A cut for the screen never splits a character's bytes: a split one would
// show as a replacement character.
TEST(QtText, Utf8CutsKeepWholeCharacters) {
  const std::string euro = "\xE2\x82\xAC", smile = "\xF0\x9F\x98\x80";
  const struct {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string head, tail;
  } rows[] = {
      {"fits", "Bea", 3, "Bea", "Bea"},
      {"ascii", "Bea Carl", 3, "Bea", "arl"},
      {"inside two bytes", "a\xC3\xA9" "b", 2, "a", "b"},
      {"after two bytes", "a\xC3\xA9" "b", 3, "a\xC3\xA9", "\xC3\xA9" "b"},
      {"inside three bytes", "a" + euro + euro, 3, "a", euro},
      {"inside four bytes", "a" + smile + "b", 4, "a", "b"},
      {"at four bytes", smile + smile, 4, smile, smile},
      // Not UTF-8: at most three bytes go, as no character is longer.
      {"continuation bytes only", std::string(8, '\x80'), 5, std::string(2, '\x80'), std::string(2, '\x80')},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::Utf8Head(row.text, row.maxBytes), row.head);
    EXPECT_EQ(fw::Utf8Tail(row.text, row.maxBytes), row.tail);
  }
}

// A name of megabytes reaches the screen as a few thousand characters: its
// start and its end, whole clusters, each line on its own.
TEST(QtText, ShownLinesKeepABoundedPieceOfEachLongLine) {
  const std::string accent = "e\xCC\x81";  // e and a combining acute
  const std::string family =  // man, joiner, woman, joiner, girl
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  const struct {
    const char* name;
    std::string line;
    std::string piece;  // the line is made of it, whole, around the one ellipsis
  } rows[] = {
      {"20,000,000 characters", std::string(20'000'000, 'x'), "x"},
      {"three-byte characters", Repeat("\xE2\x82\xAC", 10'000), "\xE2\x82\xAC"},
      {"accented letters", "Zo" + Repeat(accent, 10'000), accent},
      {"joined emoji", Repeat(family, 5'000), family},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString shown = fw::ToQtShownLines("Ann\r" + row.line + "\r\nBo");
    const QStringList lines = shown.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Ann");
    EXPECT_EQ(lines[2], "Bo");
    EXPECT_LE(lines[1].size(), 9000);
    ASSERT_EQ(lines[1].count(QChar(0x2026)), 1);
    QString rest = lines[1];
    if (row.line.starts_with("Zo")) rest.remove(0, 2);
    rest.remove(QChar(0x2026)).remove(fw::ToQt(row.piece));
    EXPECT_TRUE(rest.isEmpty()) << "left over: " << rest.left(20).toStdString();
  }
}

// Unbroken runs fit the width, lines four widths; what fits stays as it is.
TEST(QtText, ElideLinesShortensRunsAndLinesInTheMiddle) {
  const QFont font;
  const QFontMetrics metrics(font);
  const int width = 80 * metrics.horizontalAdvance('x');
  const QString words = QString("word ").repeated(100);
  const QString path = "/home/ann/Documents/" + QString("f").repeated(30) + ".txt";
  const QString longPath = "/home/ann" + QString("/folder%1").repeated(20).arg(7) + "/names.txt";
  const struct {
    const char* name;
    QString text;
    QString expected;  // empty: shortened
  } rows[] = {
      {"short", "Press OK to delete row - Bea", "Press OK to delete row - Bea"},
      {"path narrower than the width", "Cannot open " + path + ": denied", "Cannot open " + path + ": denied"},
      {"sentence of three widths", QString("word ").repeated(20), QString("word ").repeated(20)},
      {"empty lines kept", "a\n\nb", "a\n\nb"},
      // A path wraps after each "/", so one of two widths is shown whole.
      {"path of two widths", "Cannot open " + longPath + ": denied", "Cannot open " + longPath + ": denied"},
      {"long run", "Press OK to delete row - " + QString("x").repeated(10'000), {}},
      {"folder name wider than the width", "/home/" + QString("d").repeated(200) + "/names.txt: denied", {}},
      {"long sentence", words, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString shown = fw::ElideLines(row.text, font, width, 4);
    if (!row.expected.isEmpty()) {
      EXPECT_EQ(shown.toStdString(), row.expected.toStdString());
      continue;
    }
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), 4 * width);
    for (const QString& run : shown.split(QRegularExpression("[ /]"), Qt::SkipEmptyParts))
      EXPECT_LE(metrics.horizontalAdvance(run), width) << run.toStdString();
    EXPECT_EQ(shown.left(5), row.text.left(5));
    EXPECT_EQ(shown.right(4), row.text.right(4));
  }
}

}  // namespace
