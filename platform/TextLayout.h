#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Graphics.h"

class QFont;
class QPaintDevice;

namespace fw {

// Breaks a UTF-8 text into lines for printing, in `font` on `device` (whose
// logical resolution turns the width, in points, into its pixels): every
// line ending (LF, CRLF or CR) starts a new line, and with a width above 0
// Qt's QTextLayout wraps each paragraph at word boundaries so that no line is
// wider than the width; a word wider than the width is broken between
// characters rather than cut off, and spaces at a wrap are dropped. Two line
// endings in a row give an empty line.
//
// It stops after maxLines lines and lays out only a little more of the text
// than those lines hold, so a huge text costs what its first lines cost;
// the time is linear in what it lays out.
std::vector<std::string> LayOutLines(std::string_view text, double width, const QFont& font,
                                     const QPaintDevice* device, std::size_t maxLines = Graphics::kAllLines);

// How many lines of a text, its first baseline at y and the others
// lineHeight apart, keep their baseline at or above bottom: at least one.
std::size_t LinesDownTo(double y, double bottom, double lineHeight);

}  // namespace fw
