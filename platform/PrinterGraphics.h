#pragma once

#include <memory>
#include <string>

#include "Graphics.h"

class QPrinter;

namespace fw {

// The real print page: draws with a QPainter on a printer the caller has set
// up (from the print dialog, or a PDF file). The job starts here and ends when
// the page is destroyed.
class PrinterGraphics : public Graphics {
 public:
  explicit PrinterGraphics(std::unique_ptr<QPrinter> printer);
  ~PrinterGraphics() override;

  // A Letter-sized portrait PDF with half-inch margins (a 540 x 720 point
  // printable area).
  static std::unique_ptr<PrinterGraphics> ForPdfFile(const std::string& path);

  // False when the job could not start (e.g. the file cannot be written);
  // drawing then does nothing.
  bool IsActive() const;

  void TextFont(const std::string& font) override;
  std::string TextFont() const override;
  void TextSize(double size) override;
  double TextSize() const override;
  void Bold(bool bold) override;
  bool Bold() const override;
  void ForeColor(Color color) override;
  Color ForeColor() const override;
  // With a width above 0, condense squeezes the text onto one line, ending
  // it with an ellipsis, instead of wrapping it.
  void DrawString(const std::string& text, double x, double y, double width = 0,
                  bool condense = false, double bottom = kPageBottom) override;
  void NextPage() override;

  double Width() const override;
  double Height() const override;
  double StringWidth(const std::string& text) const override;
  double TextHeight() const override;
  double TextAscent() const override;
  std::vector<std::string> WrappedLines(const std::string& text, double width,
                                        std::size_t maxLines = kAllLines) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace fw
