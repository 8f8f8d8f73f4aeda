#pragma once

#include "Control.h"

class QProgressBar;

namespace fw {

struct ProgressBarDesign {
  int Maximum = 100;
  int Value = 0;
};

// A progress bar; Maximum 0 runs without a known end.
class ProgressBar : public Control {
 public:
  using Design = ProgressBarDesign;
  ProgressBar(Window& owner, std::string name);
  void Apply(const ProgressBarDesign& design);

  void Maximum(int maximum);
  int Maximum() const;
  void Value(int value);
  int Value() const;

  QWidget* widget() const override;

 private:
  QProgressBar* bar_;
};

}  // namespace fw
