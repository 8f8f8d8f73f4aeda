#pragma once

#include <functional>
#include <string>

#include "Control.h"

class QPushButton;

namespace fw {

struct PushButtonDesign {
  std::string Caption{};
  bool Default = false;
  bool Cancel = false;
};

// A push button. Return presses the window's Default button and Escape its
// Cancel button, in any window.
class PushButton : public Control {
 public:
  using Design = PushButtonDesign;
  PushButton(Window& owner, std::string name);
  void Apply(const PushButtonDesign& design);

  void Caption(const std::string& caption);
  std::string Caption() const;
  void Default(bool isDefault);
  bool Default() const { return default_; }
  void Cancel(bool isCancel) { cancel_ = isCancel; }
  bool Cancel() const { return cancel_; }

  // Runs the Action handler before it returns.
  void Push();
  std::function<void(PushButton&)> Action;

  QWidget* widget() const override;

 private:
  QPushButton* button_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace fw
