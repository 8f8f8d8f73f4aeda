#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Breaks a UTF-8 text into lines for printing: every line ending (LF, CRLF or
// CR) starts a new line, and with a width above 0 the words of each paragraph
// are wrapped greedily at spaces so no line is wider than the width by
// `measure`. A word wider than the width is broken between characters rather
// than cut off. Two line endings in a row give an empty line.
std::vector<std::string> LayOutLines(std::string_view text, double width,
                                     const std::function<double(const std::string&)>& measure);

}  // namespace fw
