/*
 * Builds the last-name table window by handing NameTableWindow a fixed description of layout,
 * lists and files.
 */
#include "LastNames.h"

#include "DefaultLists.h"

namespace vantory {
namespace {
// Has static storage, which it needs because the window keeps a reference to it. Shift 2 puts the
// lower controls 2 units right and lower, and firstNames false feeds Suggestions2.
const NameTableKind kLastNames{LastNames::kClassName, "Last Names", "Number of Last Names:", 20, 181,
                               "NumLastNames", 230, 2, kLastNameDefaults, "lastnames.txt",
                               "Last Names.txt", false};
}

LastNames::LastNames() : NameTableWindow(kLastNames) {}

}  // namespace vantory
