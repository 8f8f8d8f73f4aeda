#pragma once

#include <functional>
#include <string>

#include "Control.h"

class QLineEdit;

namespace fw {

// A one-line text field without a length limit; a line break put into it
// becomes a space. TextChange follows every change of the text, typed or set
// from code.
class TextField : public Control {
 public:
  TextField(Window& owner, std::string name);

  // Setting the text shows its start, with the insertion point there.
  void Text(const std::string& text);
  std::string Text() const;
  void ReadOnly(bool readOnly);
  // 0 left (default), 1 left, 2 centred, 3 right.
  void Alignment(int alignment);
  void Border(bool border);

  std::function<void(TextField&)> TextChange;

  QWidget* widget() const override;

 private:
  QLineEdit* edit_;
};

}  // namespace fw
