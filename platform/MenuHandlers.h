#pragma once

#include <functional>
#include <map>
#include <string>

namespace fw {

// A menu handler takes nothing and returns True when it handled the choice.
using MenuHandler = std::function<bool()>;

// Handlers registered by item Name, on a window or on the application.
class MenuHandlers {
 public:
  void Add(const std::string& itemName, MenuHandler handler) {
    handlers_[itemName] = std::move(handler);
  }
  bool Has(const std::string& itemName) const { return handlers_.count(itemName) != 0; }
  // Runs the handler of that item; False when there is none.
  bool Run(const std::string& itemName) const {
    auto it = handlers_.find(itemName);
    return it != handlers_.end() && it->second();
  }

 private:
  std::map<std::string, MenuHandler> handlers_;
};

}  // namespace fw
