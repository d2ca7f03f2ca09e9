/*
 * Checks that a seed fixes the sequence of draws and that the draws fill the range from 0 to kMax.
 * Seeds are constants, so each run sees the same numbers.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumiframe::base {
namespace {

// Takes the generator by reference, so the draws advance the caller's own state.
std::vector<int> Draw(RandomGenerator& generator, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(generator.Next());
  return draws;
}

TEST(RandomGenerator, SameSeedRepeatsTheSequence) {
  RandomGenerator a{42};
  RandomGenerator b{7};
  b.Seed(42);
  EXPECT_EQ(Draw(a, 100), Draw(b, 100));
}

TEST(RandomGenerator, DrawsStayInRangeAndReachBothEnds) {
  RandomGenerator generator{1};
  int lowest = RandomGenerator::kMax;
  int highest = 0;
  for (int draw : Draw(generator, 200000)) {
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, RandomGenerator::kMax);
    lowest = std::min(lowest, draw);
    highest = std::max(highest, draw);
  }
  EXPECT_LT(lowest, 16);
  EXPECT_GT(highest, RandomGenerator::kMax - 16);
}

}  // namespace
}  // namespace lumiframe::base
