#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Random.h"

namespace vantory {

class MenuBar1;
class HelpMenuBar;
struct directiveClass;

// Program-wide state of the application shell. The integers keep their last
// values until the process ends; the objects are released at exit in a fixed
// order (ReleaseModuleGlobals).
extern std::int32_t NamesToPrint;
extern std::int32_t SavedNamesCount;
extern std::int32_t Window1Top;
extern std::int32_t Window1Left;
extern std::unique_ptr<fw::Random> FirstNameRandom;
extern std::unique_ptr<fw::Random> LastNameRandom;
// Entries read from the preferences file; index 0 is an empty entry, so the
// entries read take the indices from 1 on.
extern std::unique_ptr<std::vector<directiveClass>> Directives;
extern std::shared_ptr<MenuBar1> MenuBar1Instance;
extern std::shared_ptr<HelpMenuBar> HelpMenuBarInstance;
// Messages about files that can't be used, each shown once in a run: the
// messages, or what they are about.
extern std::set<std::string> MessagesShown;

}  // namespace vantory
