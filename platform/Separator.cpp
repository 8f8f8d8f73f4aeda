/*
 * Builds a sunken horizontal QFrame line, passes it to Control's Attach, and returns that same
 * frame from widget().
 */
#include "Separator.h"

#include <QFrame>

namespace fw {

Separator::Separator(Window& owner, std::string name) : Control(owner, std::move(name)) {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line_ = line;
  Attach(line_);
}

QWidget* Separator::widget() const { return line_; }

}  // namespace fw
