// <cstdio> makes EOF a macro that would mangle the IsEOF() member; undo it
// before the header is read, as TextStreams.h does.
#include <cstdio>

#include "StyledTextPrinter.h"

#include "Graphics.h"

namespace fw {

StyledTextPrinter::StyledTextPrinter(std::string text, Graphics& page, double width)
    : page_(page), lines_(page.WrappedLines(text, width)) {
  // Empty lines at the end would draw nothing, yet could push a blank block
  // (a blank sheet) after the text; a text of no words has no lines at all.
  while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
}

void StyledTextPrinter::DrawBlock(double x, double y, double height) {
  const double lineHeight = page_.TextHeight();
  const double ascent = page_.TextAscent();
  // A little slack, so a block sized as a whole number of lines holds them all.
  const double bottom = y + height + lineHeight * 1e-6;
  double top = y;
  // The first line goes in even when the block is too short, so printing
  // always moves on.
  for (bool first = true; !IsEOF() && (first || top + lineHeight <= bottom); first = false) {
    const std::string& line = lines_[next_++];
    if (!line.empty()) page_.DrawString(line, x, top + ascent, 0);
    top += lineHeight;
  }
}

}  // namespace fw
