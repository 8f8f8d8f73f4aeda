#include "TextField.h"

#include <QLineEdit>

#include "RaiseEvent.h"

namespace fw {

TextField::TextField(Window& owner, std::string name)
    : Control(owner, std::move(name)), edit_(new QLineEdit) {
  Attach(edit_);
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    if (TextChange) RaiseEvent(*this, [this] { TextChange(*this); });
  });
}

void TextField::Text(const std::string& text) {
  edit_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TextField::Text() const { return edit_->text().toStdString(); }

void TextField::ReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TextField::Apply(const TextFieldDesign& d) {
  Text(d.Text);
  ReadOnly(d.ReadOnly);
  Alignment(d.Alignment);
  Border(d.Border);
}

void TextField::Alignment(TextFieldAlignment alignment) {
  const Qt::Alignment h = alignment == TextFieldAlignment::Center ? Qt::AlignHCenter
                          : alignment == TextFieldAlignment::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
  edit_->setAlignment(h | Qt::AlignVCenter);
}

void TextField::Border(bool border) { edit_->setFrame(border); }

QWidget* TextField::widget() const { return edit_; }

}  // namespace fw
