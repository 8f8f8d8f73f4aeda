#pragma once

#include <functional>
#include <string>

#include "Control.h"

class QLineEdit;

namespace fw {

// How a text field aligns its text; Default is left.
enum class TextFieldAlignment { Default = 0, Left = 1, Center = 2, Right = 3 };

struct TextFieldDesign {
  std::string Text{};
  bool ReadOnly = false;
  TextFieldAlignment Alignment = TextFieldAlignment::Default;
  bool Border = true;
};

// A one-line text field without a length limit; a line break put into it
// becomes a space. TextChange follows every change of the text, typed or set
// from code.
class TextField : public Control {
 public:
  using Design = TextFieldDesign;
  TextField(Window& owner, std::string name);
  void Apply(const TextFieldDesign& design);

  // Setting the text shows its start, with the insertion point there.
  void Text(const std::string& text);
  std::string Text() const;
  void ReadOnly(bool readOnly);
  void Alignment(TextFieldAlignment alignment);
  void Border(bool border);

  std::function<void(TextField&)> TextChange;

  QWidget* widget() const override;

 private:
  QLineEdit* edit_;
};

}  // namespace fw
