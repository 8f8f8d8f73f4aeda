/*
 * Wraps a QPushButton as a framework control: a Qt click goes through RaiseEvent, which drops it
 * once the window is closing and reports any exception, into Push, which calls Action. Caption
 * doubles each "&" on the way in and undoes it on the way out.
 */
#include "PushButton.h"

#include <QPushButton>

#include "QtText.h"
#include "RaiseEvent.h"

namespace fw {

PushButton::PushButton(Window& owner, std::string name)
    : Control(owner, std::move(name)), button_(new QPushButton) {
  // Qt's auto-default would let whichever button has focus take Return; only the button marked
  // Default should.
  button_->setAutoDefault(false);
  Attach(button_);
  QObject::connect(button_, &QPushButton::clicked, button_,
                   [this] { RaiseEvent(*this, [this] { Push(); }); });
}

void PushButton::Apply(const PushButtonDesign& d) {
  Caption(d.Caption);
  Default(d.Default);
  Cancel(d.Cancel);
}

void PushButton::Caption(const std::string& caption) {
  // "&" would become an access key; captions show as written.
  QString text = ToQt(caption);
  text.replace("&", "&&");
  button_->setText(text);
}

std::string PushButton::Caption() const {
  QString text = button_->text();
  text.replace("&&", "&");
  return FromQt(text);
}

void PushButton::Default(bool isDefault) {
  default_ = isDefault;
  button_->setDefault(isDefault);
}

void PushButton::Push() {
  if (Action) Action(*this);
}

QWidget* PushButton::widget() const { return button_; }

}  // namespace fw
