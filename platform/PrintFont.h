#pragma once

#include <QFont>
#include <string>

namespace fw {

// The Qt font behind a print page's TextFont/TextSize/Bold, shared by the real
// and the recording page so both measure the same way. "System" is the
// desktop's font; "Arial" and "Courier" fall back to any sans-serif and
// monospace family when the named one is not installed.
QFont PrintFont(const std::string& family, double size, bool bold);

}  // namespace fw
