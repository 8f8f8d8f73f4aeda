/*
 * Defines the shell's program-wide values. The integers start at zero and the pointers and the
 * message set start empty until start-up fills them.
 */
#include "Globals.h"

#include "Preferences.h"

namespace vantory {

std::int32_t NamesToPrint = 0;
std::int32_t SavedNamesCount = 0;
std::int32_t Window1Top = 0;
std::int32_t Window1Left = 0;
std::unique_ptr<fw::Random> FirstNameRandom;
std::unique_ptr<fw::Random> LastNameRandom;
std::unique_ptr<std::vector<directiveClass>> Directives;
std::shared_ptr<MenuBar1> MenuBar1Instance;
std::shared_ptr<HelpMenuBar> HelpMenuBarInstance;
std::set<std::string> MessagesShown;

}  // namespace vantory
