#pragma once

#include <string>
#include <vector>

namespace fw {

class Graphics;

// Lays a text out at a width in the page's current font and draws it block
// by block: each DrawBlock draws, from where the last block stopped, the
// lines that fit in the block's height; EOF is True once every line is drawn.
// A text with no lines is at its end at once.
class StyledTextPrinter {
 public:
  StyledTextPrinter(std::string text, Graphics& page, double width);

  void DrawBlock(double x, double y, double height);
  bool IsEOF() const { return next_ >= lines_.size(); }

 private:
  Graphics& page_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace fw
