#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

// piece, times times over: long names made of one character or cluster.
inline std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace testing_support
