#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Window.h"

namespace fw {

// The live windows, one per class name: open ones and the one being built.
namespace SharedWindows {

Window* Find(const std::string& className);
// Registers the window before it is built, so references made while it is
// being built return it rather than a second one.
Window& Adopt(std::unique_ptr<Window> window);
// Called by Window::Close: the window leaves the registry at once; the
// object itself is destroyed later, once no handler of it is running.
void Retire(Window& window);
// Destroys retired windows. The event loop does it on its own; tests call it.
void CollectRetired();
std::vector<Window*> Live();
// Tests: close every live window (running Event_Close) and destroy it.
void CloseAll();
// At exit: destroys every window still there without its Close event. The
// program has done its closing by then; what is left (help, about box, an
// update check under way) must go while Qt still exists.
void DestroyAll();

}  // namespace SharedWindows

// The shared instance of a window class: its live window, or a new one
// built from its design. T names its class in a static kClassName.
template <typename T>
T& Shared() {
  if (Window* live = SharedWindows::Find(T::kClassName)) return static_cast<T&>(*live);
  T& created = static_cast<T&>(SharedWindows::Adopt(std::make_unique<T>()));
  created.Build();
  return created;
}

}  // namespace fw
