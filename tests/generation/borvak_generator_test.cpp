/*
 * Runs a generator with hand-picked frame times and checks when it releases an animal, in which
 * lane and at what speed. The fixture sets an average of one animal a second, so accumulated time
 * reads directly as a share of the interval. A test picks a mode, runs frames and reads the lanes
 * back from the animals on the field in order of release. The lane count is static on LaneObject,
 * so tests that need a particular one set it first.
 */
#include "generation/borvak_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../level/level_fixture.h"
#include "obstacles/borvak.h"
#include "platform/random.h"

namespace borvak::level_test {
namespace {

using Modes = BorvakGenerator::GenModes;

class BorvakGeneratorTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Random::Seed(11);
    gen = Make("Gen")->AddComponent<BorvakGenerator>();
    gen->borvakTemplate = Template("borvak", {{"tag", "Borvak"}, {"components", {{{"type", "Borvak"}}}}});
    Frames(1);  // the generator starts; inactive, it counts nothing yet
    gen->SetAverageZPS(1);
    gen->SetInitialSpeed(5, -1);
    gen->SetActive(true);
    // The long runs below expect dozens of animals, so -1 must not act as a count that runs out.
    gen->remaining = -1;
  }
  // The lanes of the animals handed out so far, in order.
  std::vector<int> Lanes() const {
    std::vector<int> out;
    // Entities that no longer exist are skipped, so the result can be shorter than OnField().
    for (const Ref<Entity>& r : gen->OnField())
      if (Entity* e = r.Get()) out.push_back(e->GetComponent<Borvak>()->GetCurrentLane());
    return out;
  }
  BorvakGenerator* gen = nullptr;
};

TEST_F(BorvakGeneratorTest, ThresholdIsStrictAndTheSurplusCarriesOver) {
  gen->SetBorvakGenMode(Modes::FULL_RANDOM);
  // 0.25 is exact in binary, so four frames add up to exactly 1.0. The fifth reaches 1.25, which
  // releases one animal and keeps 0.25.
  for (int i = 0; i < 4; ++i) World::Get().RunFrame(0.25f);
  EXPECT_TRUE(gen->OnField().empty());  // exactly 1.0 is not more than 1
  World::Get().RunFrame(0.25f);
  ASSERT_EQ(gen->OnField().size(), 1u);
  EXPECT_NEAR(gen->GetTimeAccum(), 0.25f, 1e-6f);
  EXPECT_EQ(Lanes(), std::vector<int>{2});  // the first animal takes the middle lane whatever the mode
}

TEST_F(BorvakGeneratorTest, ImmediateGenLeavesAFifthOfAnInterval) {
  gen->SetBorvakGenMode(Modes::FULL_RANDOM);
  gen->SetImmediateGen();
  World::Get().RunFrame(0.2f);
  EXPECT_TRUE(gen->OnField().empty());
  World::Get().RunFrame(0.01f);
  EXPECT_EQ(gen->OnField().size(), 1u);
}

TEST_F(BorvakGeneratorTest, TestingModeMakesOnlyTheFirstAnimal) {
  LaneObject::SetNumberOfLanes(7);
  // Ten seconds, enough for several animals in a generating mode. No mode is set, so this also
  // pins the default; the middle of seven lanes is 7 / 2 = 3.
  for (int i = 0; i < 40; ++i) World::Get().RunFrame(0.25f);
  EXPECT_EQ(Lanes(), std::vector<int>{3});
}

TEST_F(BorvakGeneratorTest, PreventSameNeverRepeatsALane) {
  LaneObject::SetNumberOfLanes(3);
  gen->SetBorvakGenMode(Modes::PREVENT_SAME);
  for (int i = 0; i < 600; ++i) World::Get().RunFrame(0.1f);
  const std::vector<int> lanes = Lanes();
  // Keeps the loop below from passing on a list that is nearly empty.
  ASSERT_GT(lanes.size(), 40u);
  for (std::size_t i = 1; i < lanes.size(); ++i) EXPECT_NE(lanes[i], lanes[i - 1]) << i;
}

TEST_F(BorvakGeneratorTest, FiveLaneBurstsReleaseFourLanesAndPauseOneInterval) {
  struct Case {
    Modes mode;
    float cycle;  // seconds per burst of four: four fractions of an interval plus the pause
  } cases[] = {{Modes::FIVE_LANE_PROPRIETARY_MADNESS_MODE, 4.0f / 3 + 1},
               {Modes::FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE, 4.0f / 2 + 1}};
  for (const Case& c : cases) {
    SetUp();
    gen->SetBorvakGenMode(c.mode);
    const float seconds = 120;
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) World::Get().RunFrame(0.01f);
    const std::vector<int> lanes = Lanes();
    // One animal after the first second, then four per cycle: 1 + 119 / 2.333 * 4 = 205 for the
    // first mode and about 160 for the second. The tolerance of 8 is two bursts.
    const float expected = 1 + (seconds - 1) / c.cycle * 4;
    EXPECT_NEAR(static_cast<float>(lanes.size()), expected, 8) << static_cast<int>(c.mode);
    // After the first animal, each burst of four uses four different lanes and no lane follows itself.
    for (std::size_t i = 1; i < lanes.size(); ++i) EXPECT_NE(lanes[i], lanes[i - 1]);
    // Starts at 1 to skip the opening animal, which belongs to no burst; an unfinished burst at
    // the end is left out.
    for (std::size_t b = 1; b + 4 <= lanes.size(); b += 4)
      EXPECT_EQ(std::set<int>(lanes.begin() + static_cast<long>(b), lanes.begin() + static_cast<long>(b) + 4).size(), 4u);
    TearDown();
  }
}

TEST_F(BorvakGeneratorTest, SpeedValueSetsTheRunTime) {
  gen->SetInitialSpeed(7, -1);
  EXPECT_FLOAT_EQ(gen->GetBorvakSpeed(), 0.7f);
  gen->SetBorvakGenMode(Modes::FULL_RANDOM);
  World::Get().RunFrame(1.01f);
  ASSERT_EQ(gen->OnField().size(), 1u);
  const Borvak* b = gen->OnField()[0]->GetComponent<Borvak>();
  // A speed value of 7 becomes a factor of 0.7, so the animal moves at 26.25 units a second.
  EXPECT_NEAR(b->speed, 37.5f * 0.7f, 1e-3f);  // run time exactly 10 / 7 s
}

TEST_F(BorvakGeneratorTest, ATemplateWithoutAnAnimalIsHandedBack) {
  gen->borvakTemplate = Template("stone");
  gen->CreateBorvakAt(1);
  EXPECT_TRUE(gen->OnField().empty());
  // The object made from the template must still be held under the template's name, though it
  // never counts as an animal on the field.
  EXPECT_FALSE(gen->ObjectsOf("stone").empty());
}

}  // namespace
}  // namespace borvak::level_test
