#pragma once

#include <string>
#include <vector>

// Reading back the PDF files the print page writes, with poppler's tools.
namespace testing_support {

// The standard output of a shell command; a command that can't run or
// ends with a failure fails the test.
std::string RunCommand(const std::string& command);

struct PdfWord {
  std::string text;
  double xMin, yMin, xMax, yMax;  // points from the paper's top-left
};

// The words of one page with their boxes, from pdftotext -bbox.
std::vector<PdfWord> PdfWords(const std::string& pdf, int pageNumber);

}  // namespace testing_support
