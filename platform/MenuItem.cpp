/*
 * Holds a menu node's children in order and finds nodes among them by Name.
 */
#include "MenuItem.h"

namespace fw {

void MenuItem::Append(std::shared_ptr<MenuItem> child) { children_.push_back(std::move(child)); }

MenuItem* MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_)
    if (child->Name == name) return child.get();
  return nullptr;
}

// Checks each child before its subtree, so the first match in order wins, even over a deeper one.
MenuItem* MenuItem::FindItem(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->Name == name) return child.get();
    if (MenuItem* below = child->FindItem(name)) return below;
  }
  return nullptr;
}

}  // namespace fw
