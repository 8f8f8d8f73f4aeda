#pragma once

#include "Control.h"
#include "Runtime.h"
#include "Window.h"

namespace fw {

// Raises a control event that comes from Qt: nothing once the window has
// closed, and whatever escapes the handler is reported.
template <typename F>
void RaiseEvent(const Control& control, F&& raise) {
  if (control.Owner().IsClosing()) return;
  Dispatch(std::forward<F>(raise));
}

}  // namespace fw
