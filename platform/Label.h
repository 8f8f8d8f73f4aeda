#pragma once

#include <string>

#include "Control.h"

class QLabel;

namespace fw {

// How a label aligns its text.
enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct LabelDesign {
  std::string Text{};
  fw::TextAlign TextAlign = fw::TextAlign::Left;
  bool Multiline = false;
};

// Static text. Always shown as plain text; a carriage return starts a line.
class Label : public Control {
 public:
  using Design = LabelDesign;
  Label(Window& owner, std::string name);
  void Apply(const LabelDesign& design);

  void Text(const std::string& text);
  const std::string& Text() const { return text_; }
  void TextAlign(fw::TextAlign align);
  void Multiline(bool multiline);

  QWidget* widget() const override;

 protected:
  bool TakesFocus() const override { return false; }

 private:
  QLabel* label_;
  std::string text_;
};

}  // namespace fw
