#include "Text.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace fw {

namespace {

// Texts are scanned as UTF-8 without converting them: a valid sequence is one
// character, and every byte that is not part of one counts as a character of
// its own and is kept as it is.

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The number of bytes of the character that starts at i (1 for a stray byte).
std::size_t CharSize(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;   // overlong
    if (c == 0xED) high = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;   // overlong
    if (c == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 1;
  }
  if (s.size() - i < n) return 1;
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < low || second > high) return 1;
  for (std::size_t k = 2; k < n; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 1;
  return n;
}

// Moves from byte i over up to count characters; returns the byte reached
// and adds the characters actually passed to *passed.
std::size_t Advance(std::string_view s, std::size_t i, std::size_t count, std::size_t* passed) {
  std::size_t done = 0;
  for (; done < count && i < s.size(); ++done) i += CharSize(s, i);
  if (passed) *passed += done;
  return i;
}

// Counts the characters from byte i up to byte end; stops at the first
// character boundary at or after end and returns it through *reached.
std::size_t CountTo(std::string_view s, std::size_t i, std::size_t end, std::size_t* reached) {
  std::size_t count = 0;
  for (; i < end; ++count) i += CharSize(s, i);
  *reached = i;
  return count;
}

int ClampToInt(std::size_t n) {
  return n > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(n);
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool MatchesAt(std::string_view text, std::size_t i, std::string_view find) {
  for (std::size_t k = 0; k < find.size(); ++k)
    if (FoldAscii(static_cast<unsigned char>(text[i + k])) != FoldAscii(static_cast<unsigned char>(find[k])))
      return false;
  return true;
}

// The first byte position at or after from where find occurs, ignoring
// ASCII letter case; npos when none.
std::size_t FindCaseless(std::string_view text, std::string_view find, std::size_t from) {
  for (std::size_t i = from; i + find.size() <= text.size(); ++i)
    if (MatchesAt(text, i, find)) return i;
  return std::string_view::npos;
}

// A stray byte is mapped above the Unicode range so that it equals only
// the same byte.
char32_t CodeAt(std::string_view s, std::size_t i, std::size_t n) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (n == 1) return c < 0x80 ? c : 0x110000 + c;
  char32_t code = c & (0xFF >> (n + 1));
  for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// strtod follows the process locale, which Qt sets from the user's; a
// number in our files always has a '.' point.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

std::string Str(std::int64_t value) { return std::to_string(value); }

double Val(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t begin = i;
  std::size_t digits = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && text[j] >= '0' && text[j] <= '9') {
      while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  const std::string number(text.substr(begin, i - begin));
  const double value = strtod_l(number.c_str(), nullptr, CLocale());
  return negative ? -value : value;
}

std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string Format(double value, std::string_view mask) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  const std::size_t first = mask.find_first_of("#0,.");
  if (first == std::string_view::npos) {
    if (!mask.empty()) return std::string(mask);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
  }
  const std::size_t last = mask.find_last_of("#0,.");
  const std::string_view prefix = mask.substr(0, first);
  const std::string_view suffix = mask.substr(last + 1);
  const std::string_view body = mask.substr(first, last - first + 1);
  const std::size_t point = body.find('.');
  const std::string_view intMask = body.substr(0, point);
  const std::string_view fracMask = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

  std::string fracKinds;  // '0' or '#' for each decimal place
  for (char c : fracMask)
    if (c == '#' || c == '0') fracKinds += c;
  if (fracKinds.size() > 30) fracKinds.resize(30);
  const auto minIntDigits = static_cast<std::size_t>(std::count(intMask.begin(), intMask.end(), '0'));
  const bool grouped = intMask.find(',') != std::string_view::npos;

  // Fixed notation gives every integer digit of a large value, rounded
  // without the process locale.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed,
                                    static_cast<int>(fracKinds.size()));
  const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t dot = digits.find('.');
  std::string whole(digits.substr(0, dot));
  std::string fraction(dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1));
  const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;

  while (!fraction.empty() && fraction.back() == '0' && fracKinds[fraction.size() - 1] == '#') fraction.pop_back();
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() < minIntDigits) whole.insert(0, minIntDigits - whole.size(), '0');
  // An empty table still shows a count.
  if (whole.empty() && fraction.empty()) whole.push_back('0');
  if (grouped)
    for (std::size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, 1, ',');

  std::string out;
  if (value < 0 && !isZero) out += '-';
  out += prefix;
  out += whole;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  out += suffix;
  return out;
}

int InStr(int start, std::string_view text, std::string_view find) {
  if (start < 1) start = 1;
  std::size_t passed = 0;
  const std::size_t from = Advance(text, 0, static_cast<std::size_t>(start) - 1, &passed);
  if (find.empty()) return passed == static_cast<std::size_t>(start) - 1 ? start : 0;
  if (from >= text.size()) return 0;

  // Search the bytes, then accept a hit only where a character begins.
  std::size_t walked = from;
  std::size_t position = static_cast<std::size_t>(start);
  std::size_t searchFrom = from;
  for (;;) {
    const std::size_t hit = FindCaseless(text, find, searchFrom);
    if (hit == std::string_view::npos) return 0;
    std::size_t reached;
    position += CountTo(text, walked, hit, &reached);
    walked = reached;
    if (reached == hit) return ClampToInt(position);
    searchFrom = hit + 1;
  }
}

int InStr(std::string_view text, std::string_view find) { return InStr(1, text, find); }

std::string Mid(std::string_view text, int start, int length) {
  if (start < 1) start = 1;
  if (length == 0) return {};
  const std::size_t from = Advance(text, 0, static_cast<std::size_t>(start) - 1, nullptr);
  if (from >= text.size()) return {};
  if (length < 0) return std::string(text.substr(from));
  const std::size_t to = Advance(text, from, static_cast<std::size_t>(length), nullptr);
  return std::string(text.substr(from, to - from));
}

int Len(std::string_view text) {
  std::size_t reached;
  return ClampToInt(CountTo(text, 0, text.size(), &reached));
}

std::string NthField(std::string_view text, std::string_view separator, int n) {
  if (n < 1) return {};
  if (separator.empty()) return n == 1 ? std::string(text) : std::string();
  std::size_t begin = 0;
  for (int field = 1; field < n; ++field) {
    const std::size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) return {};
    begin = at + separator.size();
  }
  const std::size_t end = text.find(separator, begin);
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string Lowercase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = CharSize(text, i);
    if (n == 1) {
      // ASCII, or a stray byte kept as it is.
      out += static_cast<char>(FoldAscii(static_cast<unsigned char>(text[i])));
    } else {
      AppendUtf8(out, QChar::toLower(CodeAt(text, i, n)));
    }
    i += n;
  }
  return out;
}

bool EqualsCaseless(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t na = CharSize(a, i);
    const std::size_t nb = CharSize(b, j);
    char32_t codeA = CodeAt(a, i, na);
    char32_t codeB = CodeAt(b, j, nb);
    if (codeA <= 0x10FFFF) codeA = QChar::toCaseFolded(codeA);
    if (codeB <= 0x10FFFF) codeB = QChar::toCaseFolded(codeB);
    if (codeA != codeB) return false;
    i += na;
    j += nb;
  }
  return i == a.size() && j == b.size();
}

}  // namespace fw
