#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw {

// One node of a menu tree: a bar, a menu or an item. Each window that
// carries a bar mirrors the tree into a menu bar of its own; the tree is the
// one shared truth (enabling an item changes it for every window).
class MenuItem {
 public:
  MenuItem() = default;
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string Name;
  std::string Text;              // "-" is a separator; "&" marks an access key
  std::string KeyboardShortcut;  // e.g. "Cmd+Shift+P"; "Cmd" is Ctrl here
  bool AutoEnable = false;
  bool Visible = true;
  bool Enabled = true;

  void Append(std::shared_ptr<MenuItem> child);
  // The direct child of that Name, or nullptr.
  MenuItem* Child(const std::string& name) const;
  // The first node of that Name anywhere below this one (depth first), or
  // nullptr.
  MenuItem* FindItem(const std::string& name) const;

  int Count() const { return static_cast<int>(children_.size()); }
  MenuItem* Item(int index) const { return children_.at(index).get(); }
  bool IsSeparator() const { return Text == "-"; }

 private:
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class MenuBar : public MenuItem {};
// Member-less subclasses the program gives to two of its menus; on this
// desktop they sit where any other menu or item would.
class ApplicationMenuItem : public MenuItem {};
class AppleMenuItem : public MenuItem {};

}  // namespace fw
