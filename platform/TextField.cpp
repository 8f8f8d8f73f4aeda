#include "TextField.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "QtText.h"
#include "RaiseEvent.h"

namespace fw {
namespace {

// Qt drops a field's selection when the menu bar takes the focus from the
// keyboard; the Edit menu opened that way must still cut or copy it, as it
// does when opened with the mouse.
class FieldEdit : public QLineEdit {
 protected:
  void focusOutEvent(QFocusEvent* event) override {
    if (event->reason() != Qt::MenuBarFocusReason) return QLineEdit::focusOutEvent(event);
    QFocusEvent keep(QEvent::FocusOut, Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(&keep);
  }
};

// A one-line field never holds a line break, whether pasted, dropped or set
// from code, so what the user sees in the field is what the program gets.
// A line break inside the text (CR, LF or CRLF) becomes one space; one at
// either end of it (a copied line brings its own) goes, so "Carl\n" stays
// "Carl", not "Carl ".
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    if (!input.contains(QLatin1Char('\r')) && !input.contains(QLatin1Char('\n'))) return Acceptable;
    auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    qsizetype first = 0, last = input.size();
    while (first < last && isBreak(input[first])) ++first;
    while (last > first && isBreak(input[last - 1])) --last;
    const qsizetype before = OneLine(input.mid(first, std::clamp<qsizetype>(pos - first, 0, last - first))).size();
    input = OneLine(input.mid(first, last - first));
    pos = static_cast<int>(before);
    return Acceptable;
  }
};

}  // namespace

TextField::TextField(Window& owner, std::string name)
    : Control(owner, std::move(name)), edit_(new FieldEdit) {
  Attach(edit_);
  edit_->setValidator(new OneLineValidator(edit_));
  // Qt stops at 32,767 characters; a name has no length limit.
  edit_->setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    if (TextChange) RaiseEvent(*this, [this] { TextChange(*this); });
  });
}

void TextField::Text(const std::string& text) {
  edit_->setText(ToQt(text));
  // Qt leaves the insertion point at the end, and a text wider than the
  // field then shows only its end (a long negative count without its sign).
  edit_->setCursorPosition(0);
}

std::string TextField::Text() const { return FromQt(edit_->text()); }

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
