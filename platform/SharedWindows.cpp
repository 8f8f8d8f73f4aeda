#include "SharedWindows.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace fw::SharedWindows {
namespace {

// The lists are never destroyed: a window still in one when exit() runs
// (Qt's X11 plugin calls it when the display goes away) would otherwise be
// destroyed among the static objects, after Qt's own, and crash the exit.
// The normal way out empties them first (RuntimeExit).
std::vector<std::unique_ptr<Window>>& LiveList() {
  static auto* live = new std::vector<std::unique_ptr<Window>>;
  return *live;
}

std::vector<std::unique_ptr<Window>>& RetiredList() {
  static auto* retired = new std::vector<std::unique_ptr<Window>>;
  return *retired;
}

}  // namespace

Window* Find(const std::string& className) {
  for (const auto& w : LiveList())
    if (w->ClassName() == className && !w->IsClosed()) return w.get();
  return nullptr;
}

Window& Adopt(std::unique_ptr<Window> window) {
  LiveList().push_back(std::move(window));
  return *LiveList().back();
}

void Retire(Window& window) {
  auto& live = LiveList();
  auto it = std::find_if(live.begin(), live.end(), [&](const auto& w) { return w.get() == &window; });
  if (it == live.end()) return;
  RetiredList().push_back(std::move(*it));
  live.erase(it);
  // Destroyed once the handler that closed it has returned.
  if (QCoreApplication::instance() != nullptr)
    QTimer::singleShot(0, QCoreApplication::instance(), [] { CollectRetired(); });
}

void CollectRetired() {
  auto retired = std::move(RetiredList());
  RetiredList().clear();
  retired.clear();
}

std::vector<Window*> Live() {
  std::vector<Window*> result;
  for (const auto& w : LiveList()) result.push_back(w.get());
  return result;
}

void CloseAll() {
  // Closing one window may close or open others; go until none is left.
  for (int guard = 0; guard < 100 && !LiveList().empty(); ++guard) {
    Window* w = LiveList().back().get();
    try {
      w->Close();
    } catch (...) {
    }
    if (!LiveList().empty() && LiveList().back().get() == w) Retire(*w);
  }
  CollectRetired();
}

void DestroyAll() {
  CollectRetired();
  // Newest first: a later window may have been opened from an earlier one.
  auto& live = LiveList();
  while (!live.empty()) {
    std::unique_ptr<Window> last = std::move(live.back());
    live.pop_back();
    last.reset();
  }
}

}  // namespace fw::SharedWindows
