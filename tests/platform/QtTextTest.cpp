#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "QtText.h"

namespace {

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

}  // namespace
