#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// The framework's string functions, on UTF-8 text. Positions and lengths
// count characters (code points), 1-based where the framework's are.

// Decimal text of an integer, a minus sign for a negative value.
std::string Str(std::int64_t value);
// The number a text begins with, after leading blanks: "12abc" is 12,
// " 12" 12, "-5" -5, "1.5" 1.5; 0 for "" and for text that does not begin
// with a number.
double Val(std::string_view text);
// A number rounded toward zero and clamped to the 32-bit range (NaN is 0).
std::int32_t ToInt32(double value);
// Formats a number with a mask: '#' a digit shown only when significant,
// '0' a digit always shown, ',' the thousands separator (shown as ","),
// '.' the decimal point. Format(1500, "###,###,###") is "1,500".
std::string Format(double value, std::string_view mask);
// 1-based position of the first occurrence of find in text at or after
// start (case-blind for ASCII letters); 0 when absent. An empty find gives
// start.
int InStr(int start, std::string_view text, std::string_view find);
int InStr(std::string_view text, std::string_view find);
// Characters from start (1-based) on, at most length of them (a negative
// length: to the end); "" when start lies past the end.
std::string Mid(std::string_view text, int start, int length = -1);
int Len(std::string_view text);
// The n-th (1-based) field of text split at separator; "" past the last.
std::string NthField(std::string_view text, std::string_view separator, int n);
std::string Lowercase(std::string_view text);
// Equal ignoring letter case.
bool EqualsCaseless(std::string_view a, std::string_view b);

}  // namespace fw
