/*
 * Table-driven tests of the fw text helpers on UTF-8 std::string. Val reads the number a text
 * begins with, ToInt32 turns a double into an int32, and Str and Format write numbers. InStr, Mid
 * and Len count in characters from 1: a well-formed UTF-8 sequence is one character, and so is
 * each byte that is not part of one. NthField picks one field by its separator, and Lowercase and
 * EqualsCaseless fold letter case. Each case struct pairs a named input with its expected result,
 * and SCOPED_TRACE reports which row failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Text.h"

namespace {

using namespace std::string_literals;

struct ValCase {
  const char* name;
  std::string text;
  double expected;
};

// Reading stops at the first character that cannot go on the number. "1e" gives 1 because an
// exponent with no digits is dropped, "1,5" gives 1 because only '.' is a point, and "  x1" gives
// 0 because blanks are skipped only before the number.
TEST(Val, ReadsTheNumberTheTextBeginsWith) {
  const ValCase cases[] = {
      {"empty", "", 0},
      {"letters", "abc", 0},
      {"leading blanks", " 12", 12},
      {"leading tab", "\t7", 7},
      {"negative", "-5", -5},
      {"digits then letters", "12abc", 12},
      {"fraction", "1.5", 1.5},
      {"plus sign", "+3", 3},
      {"exponent", "1e3", 1000},
      {"negative exponent", "  -2.5e-1x", -0.25},
      {"exponent without digits", "1e", 1},
      {"point first", ".5", 0.5},
      {"sign alone", "-", 0},
      {"point alone", ".", 0},
      {"blank then letters", "  x1", 0},
      {"comma is not a point", "1,5", 1},
      {"second point ends it", "1.2.3", 1.2},
      {"huge", "1e999", std::numeric_limits<double>::infinity()},
      {"words after a space", "42 apples", 42},
  };
  for (const ValCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(fw::Val(row.text), row.expected);
  }
}

// The view holds "12" out of "12345", and the result 12 shows Val stops at the view's end, not at
// the string's terminating NUL.
TEST(Val, DoesNotReadPastTheView) {
  const std::string text = "12345";
  EXPECT_DOUBLE_EQ(fw::Val(std::string_view(text).substr(0, 2)), 12);
}

struct ToInt32Case {
  const char* name;
  double value;
  std::int32_t expected;
};

// Rows cover truncation toward zero (-2.9 gives -2), clamping at both ends and NaN giving 0.
// 2147483648.0 is one above the int32 maximum and gives kMax, not the wrapped kMin.
TEST(ToInt32, TruncatesAndClampsInsteadOfWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const ToInt32Case cases[] = {
      {"positive fraction", 2.9, 2},
      {"negative fraction", -2.9, -2},
      {"far above", 1e12, kMax},
      {"far below", -1e12, kMin},
      {"just above", 2147483648.0, kMax},
      {"top", 2147483647.0, kMax},
      {"bottom", -2147483648.0, kMin},
      {"just below", -2147483649.0, kMin},
      {"infinity", std::numeric_limits<double>::infinity(), kMax},
      {"minus infinity", -std::numeric_limits<double>::infinity(), kMin},
      {"not a number", std::nan(""), 0},
      {"zero", 0.0, 0},
  };
  for (const ToInt32Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::ToInt32(row.value), row.expected);
  }
}

TEST(Str, WritesDecimalWithMinus) {
  EXPECT_EQ(fw::Str(0), "0");
  EXPECT_EQ(fw::Str(1500), "1500");
  EXPECT_EQ(fw::Str(-42), "-42");
  // The int64 minimum, -9223372036854775808, has a magnitude one above the int64 maximum, so it
  // has no positive counterpart in the type.
  EXPECT_EQ(fw::Str(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

struct FormatCase {
  const char* name;
  double value;
  const char* mask;
  const char* expected;
};

TEST(Format, FillsTheMask) {
  const FormatCase cases[] = {
      {"zero shows a digit", 0, "###,###,###", "0"},
      {"small", 12, "###,###,###", "12"},
      {"below a thousand", 999, "###,###,###", "999"},
      {"a thousand", 1000, "###,###,###", "1,000"},
      {"thousands", 1500, "###,###,###", "1,500"},
      {"millions", 1234567, "###,###,###", "1,234,567"},
      {"more digits than the mask", 1e9, "###,###,###", "1,000,000,000"},
      {"negative", -1500, "###,###,###", "-1,500"},
      {"no separator in mask", 1234567, "#########", "1234567"},
      {"zero digits pad", 7, "000", "007"},
      {"rounded to the mask", 2.6, "#", "3"},
      {"rounded up", 1234.56, "#,###", "1,235"},
      {"fixed decimals", 3.14159, "#.00", "3.14"},
      {"optional decimals dropped", 3.0, "#.##", "3"},
      {"optional decimals kept", 3.5, "#.##", "3.5"},
      {"negative rounding to zero", -0.2, "#", "0"},
      {"literal text kept", 42, "# names", "42 names"},
  };
  for (const FormatCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::Format(row.value, row.mask), row.expected);
  }
}

struct InStrCase {
  const char* name;
  int start;
  std::string text;
  std::string find;
  int expected;
};

// InStr returns the 1-based character position of the first case-blind match at or after start, or
// 0. A start below 1 counts as 1. An empty find returns start up to Len + 1, so 4 for "abc", and 0
// beyond that. A match must begin a character: "\xA9" is not found inside "é", but the stray byte
// after it is character 2.
TEST(InStr, CountsCharactersFromTheStartOfTheText) {
  const InStrCase cases[] = {
      {"first", 1, "hello", "l", 3},
      {"at the start", 1, "hello", "he", 1},
      {"at the end", 1, "hello", "lo", 4},
      {"later start still counts from the text's start", 3, "abcabc", "abc", 4},
      {"start on the match", 4, "abcabc", "abc", 4},
      {"case-blind", 1, "Hello World", "WORLD", 7},
      {"case-blind first letter", 1, "xxAb", "aB", 3},
      {"absent", 1, "hello", "z", 0},
      {"absent after start", 2, "abc", "a", 0},
      {"longer than the text", 1, "ab", "abc", 0},
      {"start below one", 0, "abc", "a", 1},
      {"start far below one", -5, "abc", "c", 3},
      {"start past the end", 9, "abc", "a", 0},
      {"empty find", 2, "abc", "", 2},
      {"empty find after the end", 4, "abc", "", 4},
      {"empty find past the end", 5, "abc", "", 0},
      {"empty text", 1, "", "a", 0},
      {"characters before the hit", 1, "h\xC3\xA9llo w\xC3\xB6rld", "w", 7},
      {"multibyte find", 1, "a\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x9C\xAC", 3},
      {"start counts characters", 3, "\xC3\xA9\xC3\xA9xx", "x", 3},
      {"stray byte is one character", 1, "\xFF" "ab", "a", 2},
      {"no hit inside a character", 1, "\xC3\xA9", "\xA9", 0},
      {"hit after a false one inside a character", 1, "\xC3\xA9\xA9", "\xA9", 2},
      {"separator tab", 1, "Smith\tJohn", "\t", 6},
  };
  for (const InStrCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::InStr(row.start, row.text, row.find), row.expected);
  }
  // The two-argument form searches from the first character.
  EXPECT_EQ(fw::InStr("abcabc", "C"), 3);
}

TEST(InStr, LongTextsCountEveryCharacter) {
  // Multibyte characters between long ASCII runs are still counted one each.
  const std::size_t run = 1'000'003;
  // Positions in this text: é is 1, the 'a' run is 2 to run + 1, the euro sign is run + 2, the 'b'
  // run follows it and 'Z' comes last. Lowercase "z" finds it because the search is case-blind.
  std::string text = "\xC3\xA9" + std::string(run, 'a') + "\xE2\x82\xAC" + std::string(run, 'b') + "Z";
  const int euro = static_cast<int>(run) + 2;
  const int z = euro + 1 + static_cast<int>(run);
  EXPECT_EQ(fw::InStr(text, "\xE2\x82\xAC"), euro);
  EXPECT_EQ(fw::InStr(text, "z"), z);
  EXPECT_EQ(fw::InStr(euro, text, "b"), euro + 1);
  // The search starts after the only euro sign, so it finds nothing.
  EXPECT_EQ(fw::InStr(euro + 1, text, "\xE2\x82\xAC"), 0);
  EXPECT_EQ(fw::Len(text), z);
  EXPECT_EQ(fw::Mid(text, z, 1), "Z");
  EXPECT_EQ(fw::Mid(text, euro, 2), "\xE2\x82\xAC" "b");
}

struct MidCase {
  const char* name;
  std::string text;
  int start;
  int length;
  std::string expected;
};

// Mid takes length characters from the 1-based start. A negative length runs to the end, and a
// start below 1 counts as 1. A start past the end gives "". In "\xE6\x97z" the cut-off sequence is
// two one-byte characters, so start 2, length 2 gives "\x97z".
TEST(Mid, TakesCharacters) {
  const MidCase cases[] = {
      {"middle", "hello", 2, 3, "ell"},
      {"negative length to the end", "hello", 2, -1, "ello"},
      {"very negative length", "hello", 4, -100, "lo"},
      {"length past the end", "hello", 4, 10, "lo"},
      {"zero length", "hello", 2, 0, ""},
      {"start below one", "hello", 0, 2, "he"},
      {"start just past the end", "hello", 6, 1, ""},
      {"start far past the end", "hello", 100, -1, ""},
      {"empty text", "", 1, -1, ""},
      {"multibyte", "a\xC3\xB1o\xE6\x97\xA5", 2, 2, "\xC3\xB1o"},
      {"four-byte character", "x\xF0\x9F\x98\x80y", 2, 1, "\xF0\x9F\x98\x80"},
      {"stray byte kept", "a\xFF" "b", 2, 1, "\xFF"},
      {"truncated sequence is bytes", "\xE6\x97" "z", 2, 2, "\x97z"},
      {"NUL is a character", "a\0b"s, 2, 1, "\0"s},
  };
  for (const MidCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::Mid(row.text, row.start, row.length), row.expected);
  }
  // Without a length, Mid runs to the end.
  EXPECT_EQ(fw::Mid("hello", 3), "llo");
}

struct LenCase {
  const char* name;
  std::string text;
  int expected;
};

// Malformed sequences count one per byte. The encoded surrogate ED A0 80 counts 3, the overlong C0
// AF counts 2 and F4 90 80 80, above U+10FFFF, counts 4.
TEST(Len, CountsCodePointsAndStrayBytes) {
  const LenCase cases[] = {
      {"empty", "", 0},
      {"ascii", "abc", 3},
      {"two-byte", "\xC3\xB1", 1},
      {"three-byte", "\xE6\x97\xA5\xE6\x9C\xAC", 2},
      {"four-byte", "\xF0\x9F\x98\x80", 1},
      {"stray bytes", "\xFF\xFE", 2},
      {"truncated at the end", "ab\xE6\x97", 4},
      {"encoded surrogate", "\xED\xA0\x80", 3},
      {"overlong slash", "\xC0\xAF", 2},
      {"beyond unicode", "\xF4\x90\x80\x80", 4},
      {"lone continuation", "\x80", 1},
      {"ascii run around a character", std::string(20, 'a') + "\xC3\xA9" + std::string(20, 'b'), 41},
  };
  for (const LenCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::Len(row.text), row.expected);
  }
}

struct NthFieldCase {
  const char* name;
  std::string text;
  std::string separator;
  int n;
  std::string expected;
};

// Fields are counted from 1. n of zero or less, or past the last field, gives "". An empty
// separator leaves the whole text as field 1, and a separator may be longer than one character.
TEST(NthField, PicksOneField) {
  const NthFieldCase cases[] = {
      {"first", "a,b,c", ",", 1, "a"},
      {"middle", "a,b,c", ",", 2, "b"},
      {"last", "a,b,c", ",", 3, "c"},
      {"past the last", "a,b,c", ",", 4, ""},
      {"zero", "a,b,c", ",", 0, ""},
      {"negative", "a,b,c", ",", -1, ""},
      {"empty field", "a,,c", ",", 2, ""},
      {"trailing empty field", "a,", ",", 2, ""},
      {"no separator in text", "abc", ",", 1, "abc"},
      {"no separator, second field", "abc", ",", 2, ""},
      {"empty separator", "abc", "", 1, "abc"},
      {"empty separator, second field", "abc", "", 2, ""},
      {"long separator", "a<>b<>c", "<>", 2, "b"},
      {"tab separated", "Smith\tJohn", "\t", 2, "John"},
      {"empty text", "", ",", 1, ""},
  };
  for (const NthFieldCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::NthField(row.text, row.separator, row.n), row.expected);
  }
}

// Letters outside ASCII are lowered too, such as the Latin and Cyrillic rows. Stray bytes, a
// cut-off trailing "\xC3" and an embedded NUL are copied unchanged.
TEST(Lowercase, LowersLettersAndKeepsOtherBytes) {
  EXPECT_EQ(fw::Lowercase("ABC def 123"), "abc def 123");
  EXPECT_EQ(fw::Lowercase("\xC3\x80\xC3\x89\xC3\x8E"), "\xC3\xA0\xC3\xA9\xC3\xAE");  // ÀÉÎ
  EXPECT_EQ(fw::Lowercase("\xD0\x90\xD0\x91"), "\xD0\xB0\xD0\xB1");                  // Cyrillic АБ
  EXPECT_EQ(fw::Lowercase("A\xFF" "B"), "a\xFF" "b");
  EXPECT_EQ(fw::Lowercase("\xC3\x84rger\xC3"), "\xC3\xA4rger\xC3");
  EXPECT_EQ(fw::Lowercase("A\0B"s), "a\0b"s);
  EXPECT_EQ(fw::Lowercase(""), "");
}

struct CaselessCase {
  const char* name;
  std::string a;
  std::string b;
  bool equal;
};

// A stray byte is compared as that byte, so "\xC9" alone does not equal the UTF-8 É. "[" and "{"
// differ by the same 0x20 as 'A' and 'a', yet are not letters and stay distinct.
TEST(EqualsCaseless, IgnoresLetterCaseOnly) {
  const CaselessCase cases[] = {
      {"same", "Smith", "Smith", true},
      {"other case", "Smith", "SMITH", true},
      {"other letter", "Smith", "Smyth", false},
      {"prefix", "abc", "abcd", false},
      {"longer first", "abcd", "abc", false},
      {"both empty", "", "", true},
      {"accented", "\xC3\x89mile", "\xC3\xA9MILE", true},
      {"accent differs", "\xC3\xA9", "e", false},
      {"same stray byte", "\xFF", "\xFF", true},
      {"different stray bytes", "\xFF", "\xFE", false},
      {"stray byte against its latin-1 letter", "\xC9", "\xC3\x89", false},
      {"punctuation is not folded", "[", "{", false},
  };
  for (const CaselessCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fw::EqualsCaseless(row.a, row.b), row.equal);
  }
}

}  // namespace
