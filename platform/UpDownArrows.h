#pragma once

#include <functional>

#include "Control.h"

namespace fw {

struct UpDownArrowsDesign {
  bool AcceptFocus = true;
};

// Two small stacked arrow buttons; Up and Down report clicks on them.
class UpDownArrows : public Control {
 public:
  using Design = UpDownArrowsDesign;
  UpDownArrows(Window& owner, std::string name);
  void Apply(const UpDownArrowsDesign& design);

  void AcceptFocus(bool accept);
  // Clicks, as the user makes them (tests and the layer).
  void ClickUp();
  void ClickDown();

  std::function<void(UpDownArrows&)> Up;
  std::function<void(UpDownArrows&)> Down;

  QWidget* widget() const override;

 protected:
  bool TakesFocus() const override { return acceptFocus_; }

 private:
  QWidget* box_;
  bool acceptFocus_ = true;
};

}  // namespace fw
