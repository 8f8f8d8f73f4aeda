/*
 * Tests fw::Random, whose InRange(low, high) returns an int between both bounds inclusive. Draws
 * collects a run of InRange results from one generator, so each test can compare whole sequences.
 * The tests check the bounds, including both ends of int, the balance of signs over the full int
 * range and reproducibility from a seed and after Seed. They also check that two unseeded
 * generators differ, that high below low throws OutOfBoundsException and leaves the generator
 * usable, and that a small range is uniform by a chi-square test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Random.h"
#include "Runtime.h"

namespace {

// Each call goes on from where the generator's previous draw left off, so two Draws on the same
// generator give different runs unless it is seeded again in between.
std::vector<int> Draws(fw::Random& random, int count, int low, int high) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.InRange(low, high));
  return values;
}

struct RangeCase {
  const char* name;
  int low;
  int high;
};

TEST(Random, InRangeStaysInsideAndReachesBothEnds) {
  const RangeCase cases[] = {
      {"small", 0, 2},
      {"negative", -3, 3},
      {"one value", 7, 7},
      {"top of int", INT_MAX - 1, INT_MAX},
      {"bottom of int", INT_MIN, INT_MIN + 1},
  };
  // One fixed seed serves every row, so each run sees the same draws; 2000 draws over at most
  // seven values leave each end many chances to appear.
  fw::Random random(12345);
  for (const RangeCase& row : cases) {
    SCOPED_TRACE(row.name);
    bool sawLow = false, sawHigh = false;
    for (int value : Draws(random, 2000, row.low, row.high)) {
      ASSERT_GE(value, row.low);
      ASSERT_LE(value, row.high);
      sawLow = sawLow || value == row.low;
      sawHigh = sawHigh || value == row.high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
  }
}

TEST(Random, FullIntRangeGivesBothSigns) {
  fw::Random random(7);
  int negative = 0, positive = 0;
  // From INT_MIN to INT_MAX there are 2^32 values, more than an int can hold, so the count high -
  // low + 1 cannot be formed in int arithmetic.
  for (int value : Draws(random, 1000, INT_MIN, INT_MAX)) {
    if (value < 0) ++negative;
    if (value > 0) ++positive;
  }
  // About half each; a range computed with overflow gives one value or one sign.
  EXPECT_GT(negative, 400);
  EXPECT_GT(positive, 400);
}

TEST(Random, SameSeedGivesSameSequence) {
  fw::Random first(99), second(99);
  const std::vector<int> a = Draws(first, 50, 1, 1000000);
  EXPECT_EQ(a, Draws(second, 50, 1, 1000000));
  // Seeding again with 99 restarts the sequence, so the next 50 draws must repeat a.
  first.Seed(99);
  EXPECT_EQ(a, Draws(first, 50, 1, 1000000));
  fw::Random other(100);
  EXPECT_NE(a, Draws(other, 50, 1, 1000000));
}

TEST(Random, UnseededGeneratorsDiffer) {
  fw::Random first, second;
  EXPECT_NE(Draws(first, 20, 0, INT_MAX), Draws(second, 20, 0, INT_MAX));
}

TEST(Random, HighBelowLowIsOutOfBounds) {
  fw::Random random(1);
  EXPECT_THROW(random.InRange(1, 0), fw::OutOfBoundsException);
  EXPECT_THROW(random.InRange(INT_MAX, INT_MIN), fw::OutOfBoundsException);
  // The generator is still usable afterwards.
  EXPECT_EQ(random.InRange(5, 5), 5);
}

TEST(Random, SmallRangeIsUniform) {
  fw::Random random(2024);
  const int draws = 30000;
  int counts[3] = {0, 0, 0};
  // Values 0 to 2 index counts directly.
  for (int value : Draws(random, draws, 0, 2)) ++counts[value];
  double chiSquare = 0;
  const double expected = draws / 3.0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  // Two degrees of freedom: 13.8 is the 0.1% tail; a biased draw lands far above.
  EXPECT_LT(chiSquare, 13.8) << counts[0] << " " << counts[1] << " " << counts[2];
}

}  // namespace
