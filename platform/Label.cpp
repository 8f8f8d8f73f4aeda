#include "Label.h"

#include <QLabel>

#include "QtText.h"

namespace fw {

Label::Label(Window& owner, std::string name) : Control(owner, std::move(name)), label_(new QLabel) {
  // Names and server replies are untrusted: never let Qt guess rich text.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Attach(label_);
}

void Label::Text(const std::string& text) {
  text_ = text;
  label_->setText(ToQtLines(text));
}

void Label::Apply(const LabelDesign& d) {
  Text(d.Text);
  TextAlign(d.TextAlign);
  Multiline(d.Multiline);
}

void Label::TextAlign(fw::TextAlign align) {
  const Qt::Alignment h = align == fw::TextAlign::Center ? Qt::AlignHCenter
                          : align == fw::TextAlign::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft;
  label_->setAlignment(h | (label_->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::Multiline(bool multiline) {
  label_->setWordWrap(multiline);
  Qt::Alignment h = label_->alignment() & Qt::AlignHorizontal_Mask;
  label_->setAlignment(h | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

QWidget* Label::widget() const { return label_; }

}  // namespace fw
