#include "TextLayout.h"

namespace fw {

namespace {

// Steps over one UTF-8 sequence, so a break never splits a character. Stray
// continuation bytes in invalid text stay with the byte before them.
std::size_t NextCharacter(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

class ParagraphWrapper {
 public:
  ParagraphWrapper(double width, const std::function<double(const std::string&)>& measure,
                   std::vector<std::string>& lines)
      : width_(width), measure_(measure), lines_(lines) {}

  void Wrap(std::string_view paragraph) {
    if (width_ <= 0 || Fits(std::string(paragraph))) {
      lines_.emplace_back(paragraph);
      return;
    }
    std::size_t pos = 0;
    for (;;) {
      std::size_t space = paragraph.find(' ', pos);
      AddWord(paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos));
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    if (started_) lines_.push_back(std::move(line_));
  }

 private:
  bool Fits(const std::string& s) const { return measure_(s) <= width_; }

  void AddWord(std::string_view word) {
    // Spaces at a wrap point are dropped rather than indenting the next line.
    if (word.empty() && wrapped_ && !started_) return;
    if (started_) {
      std::string candidate = line_;
      candidate += ' ';
      candidate += word;
      if (Fits(candidate)) {
        line_ = std::move(candidate);
        return;
      }
      lines_.push_back(std::move(line_));
      line_.clear();
      started_ = false;
      wrapped_ = true;
      if (word.empty()) return;
    }
    // A word wider than the width goes out in pieces that fit, each at least
    // one character long so that even a too-wide character moves on; the last
    // piece starts the next line.
    std::size_t start = 0;
    if (!Fits(std::string(word))) {
      for (;;) {
        std::size_t end = NextCharacter(word, start);
        while (end < word.size()) {
          std::size_t next = NextCharacter(word, end);
          if (!Fits(std::string(word.substr(start, next - start)))) break;
          end = next;
        }
        if (end == word.size()) break;
        lines_.emplace_back(word.substr(start, end - start));
        wrapped_ = true;
        start = end;
      }
    }
    line_ = word.substr(start);
    started_ = true;
  }

  double width_;
  const std::function<double(const std::string&)>& measure_;
  std::vector<std::string>& lines_;
  std::string line_;
  bool started_ = false;
  bool wrapped_ = false;
};

}  // namespace

std::vector<std::string> LayOutLines(std::string_view text, double width,
                                     const std::function<double(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find_first_of("\r\n", start);
    ParagraphWrapper(width, measure, lines)
        .Wrap(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace fw
