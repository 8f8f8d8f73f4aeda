/*
 * A Control that shows a horizontal line and answers false to TakesFocus.
 */
#pragma once

#include "Control.h"

namespace fw {

// A horizontal line.
class Separator : public Control {
 public:
  Separator(Window& owner, std::string name);
  QWidget* widget() const override;

 protected:
  bool TakesFocus() const override { return false; }

 private:
  QWidget* line_;
};

}  // namespace fw
