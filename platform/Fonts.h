#pragma once

#include <QFont>
#include <string>

namespace fw {

// The font a design's font name stands for, at the desktop's size, for the
// controls and the print page alike. "System" (or no name) is the desktop's
// font (the application font Qt takes from the desktop's theme); "Arial"
// and "Courier" fall back to any sans-serif and monospace family when the
// named one is not installed; any other name is a family. Names match
// whatever their letter case.
QFont DesignFont(const std::string& name);

// The font behind a print page's TextFont/TextSize/Bold, shared by the real
// and the recording page so both measure the same way.
QFont PrintFont(const std::string& family, double size, bool bold);

// How much larger than the reference font the desktop's font is, across and
// down, never less than 1. Window designs give pixels for the reference
// font, Qt's own default with no desktop theme ("Sans Serif" at 12 pixels,
// 9 points at 96 dpi); with a larger desktop font every size and place is
// multiplied by these, as dialog units grow with the font, so texts stay
// whole. At the reference font both are exactly 1.
struct DesignScale {
  double across = 1;
  double down = 1;
};
DesignScale DesktopScale();

}  // namespace fw
