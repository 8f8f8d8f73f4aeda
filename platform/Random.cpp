#include "Random.h"

#include "Runtime.h"

namespace fw {

namespace {

std::uint64_t EntropySeed() {
  // random_device gives 32 bits a call; two calls fill the 64-bit seed.
  std::random_device device;
  const std::uint64_t high = device();
  const std::uint64_t low = device();
  return (high << 32) ^ low;
}

}  // namespace

Random::Random() : engine_(EntropySeed()) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

int Random::InRange(int low, int high) {
  if (high < low)
    throw OutOfBoundsException("Random.InRange: high " + std::to_string(high) + " is below low " +
                               std::to_string(low));
  // The distribution rejects out-of-range draws, so every value is equally
  // likely; a plain modulo would favour the small ones.
  std::uniform_int_distribution<int> distribution(low, high);
  return distribution(engine_);
}

}  // namespace fw
