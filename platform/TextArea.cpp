#include "TextArea.h"

#include <QKeyEvent>
#include <QTextEdit>

#include "QtText.h"
#include "StyledTextPrinter.h"

namespace fw {
namespace {

// Qt hands Tab to the area itself when no other control can take the focus,
// and the area then types it: an area that takes no tabs drops them.
class AreaEdit : public QTextEdit {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (tabChangesFocus() && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
      event->ignore();
      return;
    }
    QTextEdit::keyPressEvent(event);
  }
};

}  // namespace

TextArea::TextArea(Window& owner, std::string name)
    : Control(owner, std::move(name)), edit_(new AreaEdit) {
  // Plain text only: pasted rich text arrives as its words.
  edit_->setAcceptRichText(false);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setLineWrapMode(QTextEdit::WidgetWidth);
  edit_->setTabChangesFocus(true);
  Attach(edit_);
}

void TextArea::Apply(const TextAreaDesign& d) {
  Text(d.Text);
  ReadOnly(d.ReadOnly);
  AcceptTabs(d.AcceptTabs);
}

void TextArea::Text(const std::string& text) {
  edit_->setPlainText(ToQtLines(text));
}

std::string TextArea::Text() const { return FromQt(edit_->toPlainText()); }

void TextArea::ReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TextArea::AcceptTabs(bool accept) { edit_->setTabChangesFocus(!accept); }
bool TextArea::AcceptTabs() const { return !edit_->tabChangesFocus(); }

int TextArea::SelStart() const { return edit_->textCursor().selectionStart(); }

int TextArea::SelLength() const {
  QTextCursor cursor = edit_->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::Select(int start, int length) {
  QTextCursor cursor = edit_->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(start + length, QTextCursor::KeepAnchor);
  edit_->setTextCursor(cursor);
}

std::unique_ptr<StyledTextPrinter> TextArea::StyledTextPrinter(Graphics& page, double width) const {
  return std::make_unique<fw::StyledTextPrinter>(Text(), page, width);
}

QWidget* TextArea::widget() const { return edit_; }

}  // namespace fw
