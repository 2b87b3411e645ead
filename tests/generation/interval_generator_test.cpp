/*
 * Checks the rock, falling-object and pickup generators, which release things by a clock. Most
 * tests set public fields on a fresh component and, where a spawn is wanted, run frames of a
 * chosen length to carry the clock over its threshold. The others look at the difficulty settings,
 * the weighted choice of pickups and what happens with empty lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "generation/falling_generator.h"
#include "generation/pickup_generator.h"
#include "generation/rock_generator.h"
#include "obstacles/falling_rock.h"
#include "platform/random.h"

namespace borvak::level_test {
namespace {

class IntervalGeneratorTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Random::Seed(3);
  }
  // One frame passes before activation, so its length does not count: the rock test relies on the
  // clock starting at 0.
  template <class G>
  G* Start(G* g) {
    Frames(1);
    g->SetActive(true);
    g->remaining = -1;
    return g;
  }
};

// The first rock is due at 0.1 and later ones at m_SecsBtwnRock. Doubling 0.05f gives exactly
// 0.1f, since doubling changes only the exponent, so the second frame lands on the threshold
// itself.
TEST_F(IntervalGeneratorTest, RockThresholdIsInclusiveAndTheSurplusIsDropped) {
  auto* g = Make("Gen")->AddComponent<RockGenerator>();
  g->m_RockTemplates = {Template("rock_a", {{"tag", "Rock"}}), Template("rock_b", {{"tag", "Rock"}})};
  g->m_RandRockTime = false;
  g->m_SecsBtwnRock = 1;
  Start(g);
  World::Get().RunFrame(0.05f);
  EXPECT_TRUE(g->OnField().empty());
  World::Get().RunFrame(0.05f);  // exactly 0.1: spawns
  ASSERT_EQ(g->OnField().size(), 1u);
  EXPECT_EQ(g->GetTimeAccum(), 0.0f);
  EXPECT_EQ(g->NextRockTime(), 1.0f);
  EXPECT_FLOAT_EQ(g->OnField()[0]->transform.Position().y, 13.5f);

  g->Reset();  // rocks stay out; the next wave's first rock comes 0.1 s after activation again
  EXPECT_EQ(g->OnField().size(), 1u);
  World::Get().RunFrame(0.7f);
  EXPECT_EQ(g->OnField().size(), 2u);
  EXPECT_EQ(g->GetTimeAccum(), 0.0f);  // 0.6 s of surplus dropped
}

// A deviation of 0 or -1 leaves the default of 3.0 in place, while the interval and the falling
// speed are taken over regardless.
TEST_F(IntervalGeneratorTest, ConfigureDifficultyKeepsTheDeviationUnlessPositive) {
  auto* r = Make("Rocks")->AddComponent<RockGenerator>();
  r->ConfigureDifficulty(2, 0);
  EXPECT_EQ(r->m_SecsBtwnRock, 2.0f);
  EXPECT_EQ(r->m_MaxTimeDev, 3.0f);
  r->ConfigureDifficulty(4, 1.5f);
  EXPECT_EQ(r->m_MaxTimeDev, 1.5f);

  auto* f = Make("Falls")->AddComponent<FallingGenerator>();
  f->ConfigureDifficulty(3, 9, -1);
  EXPECT_EQ(f->secsBtwn, 3.0f);
  EXPECT_EQ(f->fallingSpeed, 9.0f);
  EXPECT_EQ(f->maxDev, 3.0f);
}

TEST_F(IntervalGeneratorTest, FallingRocksGetTheGeneratorsSpeed) {
  auto* f = Make("Falls")->AddComponent<FallingGenerator>();
  f->template_ = Template("falling", {{"tag", "Falling"}, {"components", {{{"type", "FallingRock"}}}}});
  f->randTime = false;
  f->fallingSpeed = 9;
  Start(f);
  World::Get().RunFrame(1.0f);
  ASSERT_EQ(f->OnField().size(), 1u);
  EXPECT_EQ(f->OnField()[0]->GetComponent<FallingRock>()->Speed(), 9.0f);
}

// The weights 1, 1, 2 add up to 4 and are rewritten in place as 0.25, 0.25, 0.5, with running sums
// 0.25, 0.5, 1.0. These are exact in binary, so whole vectors can be compared.
TEST_F(IntervalGeneratorTest, PickupWeightsBecomeACumulativeDraw) {
  auto* g = Make("Pickups")->AddComponent<PickupGenerator>();
  g->pickups = {Template("p_a"), Template("p_b"), Template("p_c")};
  g->relativeProb = {1, 1, 2};
  g->OnFirstFrame();
  ASSERT_TRUE(g->UsesProbabilities());
  EXPECT_EQ(g->relativeProb, (std::vector<float>{0.25f, 0.25f, 0.5f}));
  EXPECT_EQ(g->CumulativeProbabilities(), (std::vector<float>{0.25f, 0.5f, 1.0f}));
  int counts[3] = {0, 0, 0};
  // SelectPickup returns a pointer into the pickups vector, so subtracting its start gives the
  // index.
  for (int i = 0; i < 4000; ++i) ++counts[g->SelectPickup() - g->pickups.data()];
  // Chance alone spreads these counts by about 27, and the last by about 32, so the tolerances are
  // more than four times that.
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[2], 2000, 150);

  auto* uneven = Make("Uneven")->AddComponent<PickupGenerator>();
  uneven->pickups = g->pickups;
  // Two weights for three pickups do not match: weighting stays off and the numbers are left as
  // given.
  uneven->relativeProb = {1, 2};
  uneven->OnFirstFrame();
  EXPECT_FALSE(uneven->UsesProbabilities());
  EXPECT_EQ(uneven->relativeProb, (std::vector<float>{1, 2}));
}

TEST_F(IntervalGeneratorTest, ImmediatePickupComesInTheFirstFrameAfterAReset) {
  auto* g = Make("Pickups")->AddComponent<PickupGenerator>();
  g->pickups = {Template("p_a", {{"tag", "Collectable"}})};
  Frames(1);
  g->Reset();
  g->SetActive(true);
  g->remaining = -1;
  // Reset puts the clock forward to 4 instead of back to 0, which is why one short frame is enough
  // for the pickup.
  EXPECT_EQ(g->GetTimeAccum(), 4.0f);
  World::Get().RunFrame(FRAME);
  EXPECT_EQ(g->OnField().size(), 1u);
}

TEST_F(IntervalGeneratorTest, EmptyListsSwitchTheirGeneratorOff) {
  auto* r = Make("Rocks")->AddComponent<RockGenerator>();
  auto* p = Make("Pickups")->AddComponent<PickupGenerator>();
  r->active = p->active = true;
  Frames(2);
  EXPECT_FALSE(r->active);
  EXPECT_FALSE(p->active);
}

}  // namespace
}  // namespace borvak::level_test
