/*
 * Builds the first-name table window by handing NameTableWindow a fixed description of layout,
 * lists and files.
 */
#include "FirstNames.h"

#include "DefaultLists.h"

namespace vantory {
namespace {
// Has static storage, which it needs because the window keeps only a reference to it. Shift 0
// leaves the lower controls at their design places, and firstNames true feeds Suggestions.
const NameTableKind kFirstNames{FirstNames::kClassName, "First Names", "Number of First Names:", 18, 176,
                                "NumFirstNames", 228, 0, kFirstNameDefaults, "firstnames.txt",
                                "First Names.txt", true};
}

FirstNames::FirstNames() : NameTableWindow(kFirstNames) {}

}  // namespace vantory
