#pragma once

#include <memory>
#include <string>

#include "MenuItem.h"

namespace vantory {

// Builds one node of a bar with the fixed steps every node takes: name,
// automatic enabling, text, visible, shortcut (none for a separator), then
// append it to the bar (a menu title: parentMenu empty) or to the menu of
// that name.
template <typename Item = fw::MenuItem>
void AddMenuNode(fw::MenuItem& bar, const std::string& parentMenu, const std::string& name,
                 const std::string& text, const std::string& shortcut = "") {
  auto item = std::make_shared<Item>();
  item->Name = name;
  item->AutoEnable = true;
  item->Text = text;
  item->Visible = true;
  if (text != "-") item->KeyboardShortcut = shortcut;
  if (parentMenu.empty()) bar.Append(item);
  else bar.Child(parentMenu)->Append(item);
}

}  // namespace vantory
