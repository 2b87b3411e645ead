/*
 * Checks the shared random generator: the limits of its integer and float ranges, and that a seed
 * fixes the sequence.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace borvak {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  Random::Seed(1);
  std::set<int> seen;
  // 2000 draws from three values leave practically no chance of missing one, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(2, 5));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_GE(Random::Range(-3, -1), -3);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random::Seed(2);
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::Range(-1.5f, 2.0f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.0f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, ASeedGivesTheSameSequence) {
  Random::Seed(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Value();
  // Seeding again restarts the sequence, so the calls must be repeated in the same order to match.
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
  Random::Seed(43);
  EXPECT_NE(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace borvak
