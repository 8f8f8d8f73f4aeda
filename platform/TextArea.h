#pragma once

#include <memory>
#include <string>

#include "Control.h"

class QTextEdit;

namespace fw {

class Graphics;
class StyledTextPrinter;

struct TextAreaDesign {
  std::string Text{};
  bool ReadOnly = false;
  // Tab moves the focus unless the area takes it as text.
  bool AcceptTabs = false;
};

// A multi-line plain-text area with a selection; carriage returns in text
// set from code start new lines.
class TextArea : public Control {
 public:
  using Design = TextAreaDesign;
  TextArea(Window& owner, std::string name);
  void Apply(const TextAreaDesign& design);

  void Text(const std::string& text);
  std::string Text() const;
  void ReadOnly(bool readOnly);
  // Whether Tab types a tab into the text; if not (the default), Tab and
  // Shift+Tab move the focus to the next and the previous control, and do
  // nothing where no other control can take it.
  void AcceptTabs(bool accept);
  bool AcceptTabs() const;
  // Selection, in characters from the start.
  int SelStart() const;
  int SelLength() const;
  void Select(int start, int length);

  // A printer that lays this area's text out at the given width for a page.
  std::unique_ptr<fw::StyledTextPrinter> StyledTextPrinter(Graphics& page, double width) const;

  QWidget* widget() const override;

 private:
  QTextEdit* edit_;
};

}  // namespace fw
