#include "ProgressBar.h"

#include <QProgressBar>

namespace fw {

ProgressBar::ProgressBar(Window& owner, std::string name)
    : Control(owner, std::move(name)), bar_(new QProgressBar) {
  bar_->setTextVisible(false);
  Attach(bar_);
}

void ProgressBar::Apply(const ProgressBarDesign& d) {
  Maximum(d.Maximum);
  Value(d.Value);
}

// A maximum of 0 makes Qt show a busy bar without a known end.
void ProgressBar::Maximum(int maximum) { bar_->setRange(0, maximum); }
int ProgressBar::Maximum() const { return bar_->maximum(); }
void ProgressBar::Value(int value) { bar_->setValue(value); }
int ProgressBar::Value() const { return bar_->value(); }

QWidget* ProgressBar::widget() const { return bar_; }

}  // namespace fw
