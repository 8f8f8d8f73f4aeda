/*
 * Runs shell commands and collects their standard output, and uses that to run pdftotext -bbox on
 * one page and pull out each word with its box using a regular expression.
 */
#include "PdfText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace testing_support {

std::string RunCommand(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns zero.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A nonzero exit adds a non-fatal test failure, but whatever output arrived is still returned.
    if (::pclose(pipe) != 0) ADD_FAILURE() << "failed (poppler-utils installed?): " << command;
  } else {
    ADD_FAILURE() << "cannot run " << command;
  }
  return output;
}

std::vector<PdfWord> PdfWords(const std::string& pdf, int pageNumber) {
  const std::string n = std::to_string(pageNumber);
  // Giving the same number to -f and -l limits the output to that single page.
  const std::string html = RunCommand("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' -");
  static const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

}  // namespace testing_support
