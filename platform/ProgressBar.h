#pragma once

#include "Control.h"

class QProgressBar;

namespace fw {

// A progress bar; Maximum 0 runs without a known end.
class ProgressBar : public Control {
 public:
  ProgressBar(Window& owner, std::string name);

  void Maximum(int maximum);
  int Maximum() const;
  void Value(int value);
  int Value() const;

  QWidget* widget() const override;

 private:
  QProgressBar* bar_;
};

}  // namespace fw
