#pragma once

#include <string>

#include "Control.h"

class QLabel;

namespace fw {

// Static text. Always shown as plain text; a carriage return starts a line.
class Label : public Control {
 public:
  Label(Window& owner, std::string name);

  void Text(const std::string& text);
  const std::string& Text() const { return text_; }
  // 0 left, 1 centred, 2 right.
  void TextAlign(int align);
  void Multiline(bool multiline);

  QWidget* widget() const override;

 protected:
  bool TakesFocus() const override { return false; }

 private:
  QLabel* label_;
  std::string text_;
};

}  // namespace fw
