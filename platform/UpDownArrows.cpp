/*
 * Builds a control of two arrow buttons stacked with no margin or gap in one box widget. A click
 * on either goes through RaiseEvent to ClickUp or ClickDown, which call Up or Down when set.
 * AcceptFocus stores the flag that TakesFocus reports.
 */
#include "UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "RaiseEvent.h"

namespace fw {

UpDownArrows::UpDownArrows(Window& owner, std::string name)
    : Control(owner, std::move(name)), box_(new QWidget) {
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(box_);
  auto* down = new QToolButton(box_);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  // Both buttons expand to share the box's height, and neither ever takes the focus itself.
  for (QToolButton* b : {up, down}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
  }
  up->setAccessibleName("Up");
  down->setAccessibleName("Down");
  Attach(box_);
  // The box is the connection's context, so the connection ends when the box is destroyed.
  QObject::connect(up, &QToolButton::clicked, box_, [this] { RaiseEvent(*this, [this] { ClickUp(); }); });
  QObject::connect(down, &QToolButton::clicked, box_,
                   [this] { RaiseEvent(*this, [this] { ClickDown(); }); });
}

void UpDownArrows::Apply(const UpDownArrowsDesign& d) { AcceptFocus(d.AcceptFocus); }

void UpDownArrows::AcceptFocus(bool accept) {
  acceptFocus_ = accept;
  ApplyFocus();
}

// With Up unset, a click does nothing.
void UpDownArrows::ClickUp() {
  if (Up) Up(*this);
}

void UpDownArrows::ClickDown() {
  if (Down) Down(*this);
}

QWidget* UpDownArrows::widget() const { return box_; }

}  // namespace fw
