#pragma once

#include <string>

namespace fw {

class Window;
class MenuItem;

// Enabling and routing of menu choices, shared by the menu bars of every
// window and by tests that choose items the way the user does.
namespace Menus {

// Brings Enabled of every item of the bar up to date for the window in
// front (nullptr: the application alone): an item with AutoEnable is
// enabled when the front window or the application has a handler for it, or
// when it is a standard Edit item that the focused text control can do; then
// the application's EnableMenuItems runs.
void UpdateEnabling(Window* front);

// Chooses an item by Name as the user does: brings the enabling up to date
// and, when the item exists and is enabled, gives the choice to the front
// window's handler, then to the application's, then to the standard editing
// of the focused text control. Returns False when the item was not enabled.
bool Choose(Window* front, const std::string& itemName);

// The Qt key text of a shortcut such as "Cmd+Shift+P" ("Cmd" is Ctrl).
std::string QtShortcut(const std::string& shortcut);

}  // namespace Menus
}  // namespace fw
