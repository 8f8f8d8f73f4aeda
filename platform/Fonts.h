#pragma once

#include <QFont>
#include <string>

namespace fw {

// The font a design's font name stands for, at the desktop's size, for the
// controls and the print page alike. "System" (or no name) is the desktop's
// font; "Arial" and "Courier" fall back to any sans-serif and monospace
// family when the named one is not installed; any other name is a family.
// Names match whatever their letter case.
QFont DesignFont(const std::string& name);

// The font behind a print page's TextFont/TextSize/Bold, shared by the real
// and the recording page so both measure the same way.
QFont PrintFont(const std::string& family, double size, bool bold);

}  // namespace fw
