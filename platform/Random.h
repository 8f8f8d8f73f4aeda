#pragma once

#include <cstdint>
#include <random>

namespace fw {

// A random generator. A new one is seeded from the system's entropy; tests
// may seed it.
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed);
  void Seed(std::uint64_t seed);
  // An integer from low to high, both included, without bias;
  // OutOfBoundsException when high < low.
  int InRange(int low, int high);

 private:
  std::mt19937_64 engine_;
};

}  // namespace fw
