/*
 * Checks how wave number, lane count and difficulty curves become settings for the herd, and how
 * lanes are chosen. ConfigureLevelSettings and then ConfigureWaveProperties set up
 * GenerationAlgorithm, and PrepareBorvakGenerator writes the outcome into a BorvakGenerator, where
 * the tests read it back. Other tests call the runs filter and the player-biased draw directly.
 * Both remember earlier calls, so the order of calls inside a test is part of what it checks.
 */
#include "generation/generation_algorithm.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../level/level_fixture.h"
#include "generation/borvak_generator.h"
#include "platform/random.h"

namespace borvak::level_test {
namespace {

using GA = GenerationAlgorithm;
using Modes = BorvakGenerator::GenModes;

class GenerationAlgorithmTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Random::Seed(7);
    Entity* e = Make("GameManager");
    ga = e->AddComponent<GA>();
    gen = e->AddComponent<BorvakGenerator>();
    genRef = gen;
  }
  GA* ga = nullptr;
  BorvakGenerator* gen = nullptr;
  // Refers to the same generator as gen, in the form PrepareBorvakGenerator is given.
  Ref<BorvakGenerator> genRef;
};

// Before the first point and after the last the curve is flat. In between, the waves since the
// last point are divided by the next point's wave number, not by the distance between the two. On
// ramp, wave 6 gives 2 + 2 * 5 / 11, about 2.91; on late, wave 7 gives 1 + 2 * 2 / 10 = 1.4.
TEST_F(GenerationAlgorithmTest, DifficultyFollowsTheCurveWithTheNextWaveAsDivisor) {
  const std::vector<DifficultyPoint> single{{1, 2.0f}};
  const std::vector<DifficultyPoint> ramp{{1, 2.0f}, {11, 4.0f}};
  const std::vector<DifficultyPoint> late{{5, 1.0f}, {10, 3.0f}};
  struct Case {
    const std::vector<DifficultyPoint>* curve;
    int wave;
    float value;
  } cases[] = {{&single, 0, 2.0f}, {&single, 1, 2.0f}, {&single, 40, 2.0f}, {&ramp, 1, 2.0f},
               {&ramp, 6, 2.0f + 2.0f * 5 / 11}, {&ramp, 10, 2.0f + 2.0f * 9 / 11}, {&ramp, 11, 4.0f},
               {&ramp, 90, 4.0f}, {&late, 2, 1.0f}, {&late, 7, 1.0f + 2.0f * 2 / 10}};
  for (const Case& c : cases) EXPECT_NEAR(GA::DetermineDifficulty(c.wave, *c.curve), c.value, 1e-5f) << c.wave;
}

// With three lanes the mode changes after wave 3 and again after wave 6, with five lanes after
// wave 5. With seven lanes the mode set beforehand is left alone.
TEST_F(GenerationAlgorithmTest, LaneModeFollowsLaneCountAndWave) {
  ga->zps_dps = {{1, 1.0f}};
  ga->speed_dps = {{1, 5.0f}};
  struct Case {
    int lanes, wave;
    Modes mode;
  } cases[] = {{3, 1, Modes::FULL_RANDOM},
               {3, 3, Modes::FULL_RANDOM},
               {3, 4, Modes::PLAYER_BIAS},
               {3, 6, Modes::PLAYER_BIAS},
               {3, 7, Modes::PREVENT_SAME},
               {5, 5, Modes::FIVE_LANE_PROPRIETARY_MADNESS_MODE},
               {5, 6, Modes::FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE},
               {7, 1, Modes::SEEKING_ATTACK},
               {7, 9, Modes::SEEKING_ATTACK}};
  for (const Case& c : cases) {
    // The lane count is shared state outside the algorithm, so it is set for each case along with
    // the count passed to ConfigureLevelSettings.
    LaneObject::SetNumberOfLanes(c.lanes);
    gen->SetBorvakGenMode(Modes::SEEKING_ATTACK);  // a mode the table never picks: "unchanged" shows
    ga->ConfigureLevelSettings(true, c.lanes, -1);
    ga->ConfigureWaveProperties(c.wave);
    ga->PrepareBorvakGenerator(genRef);
    EXPECT_EQ(gen->GetBorvakGenMode(), c.mode) << c.lanes << " lanes, wave " << c.wave;
  }
}

// Leaving arcade neither clears the wave nor lets a later call move it: the 4 set before the
// switch survives the 9.
TEST_F(GenerationAlgorithmTest, OutsideArcadeTheWaveStaysPut) {
  ga->ConfigureLevelSettings(true, 5, -1);
  ga->ConfigureWaveProperties(4);
  ga->ConfigureLevelSettings(false, 5, 5);
  ga->ConfigureWaveProperties(9);
  EXPECT_EQ(ga->GetWave(), 4);
}

// From wave 30 the states turn every five waves: boss from 30, goovaks from 35, normal from 40,
// boss again from 45. A boss wave takes 0.3 off the rate, 2.0 to 1.7 per second, and 0.5 off the
// speed. The speed reads back as a tenth of the curve's value, so 6.0 becomes 0.6 and 5.5 becomes
// 0.55.
TEST_F(GenerationAlgorithmTest, BossCycleRotatesAndSlowsTheHerdOnBossWaves) {
  ga->zps_dps = {{1, 2.0f}};
  ga->speed_dps = {{1, 6.0f}};
  ga->ConfigureLevelSettings(true, 5, -1);
  using BS = GA::BossState;
  struct Case {
    int wave;
    BS state;
  } cases[] = {{29, BS::BEFORE_FIRST_BOSS}, {30, BS::BOSS_TIME},       {34, BS::BOSS_TIME},
               {35, BS::GOOVAKS_BORVAKS},   {40, BS::NORMAL_BORVAKS}, {44, BS::NORMAL_BORVAKS},
               {45, BS::BOSS_TIME},         {50, BS::GOOVAKS_BORVAKS}};
  // Declared outside the case loop so that waves 1 to 50 are each configured once and in order;
  // the cases only stop along the way to look.
  int wave = 1;
  for (const Case& c : cases) {
    for (; wave <= c.wave; ++wave) ga->ConfigureWaveProperties(wave);
    EXPECT_EQ(ga->GetBossState(), c.state) << c.wave;
    ga->PrepareBorvakGenerator(genRef);
    const bool boss = c.state == BS::BOSS_TIME;
    EXPECT_NEAR(gen->GetSecondsPerBorvak(), 1 / (boss ? 1.7f : 2.0f), 1e-5f) << c.wave;
    EXPECT_NEAR(gen->GetBorvakSpeed(), boss ? 0.55f : 0.6f, 1e-5f) << c.wave;
    EXPECT_EQ(ga->IsBossWave(), boss);
  }
}

TEST_F(GenerationAlgorithmTest, GoovakOnlyBossNeverStartsTheCycle) {
  ga->goovakOnlyBoss = true;
  ga->ConfigureLevelSettings(true, 5, -1);
  // Sixty waves run well past 30 and 45, where the boss appears without this flag.
  for (int w = 1; w <= 60; ++w) ga->ConfigureWaveProperties(w);
  EXPECT_EQ(ga->GetBossState(), GA::BossState::BEFORE_FIRST_BOSS);
}

TEST_F(GenerationAlgorithmTest, RunsFilterComparesTheStoredByteWithTheSignedStep) {
  LaneObject::SetNumberOfLanes(5);
  ga->ConfigureLevelSettings(true, 5, -1);
  // Collecting: steps +1, +1, -1, +1 fill slots 0..3 and are all approved.
  for (int lane : {1, 2, 1, 2}) EXPECT_TRUE(ga->IsLaneFeasible(lane));
  EXPECT_EQ(ga->GetRunsHistoryDiff(1), 1);   // slot 0, the oldest step
  EXPECT_EQ(ga->GetRunsHistoryDiff(2), 0);   // slot 4, never written
  EXPECT_TRUE(ga->IsLaneFeasible(3));        // interior: the older step does not match
  EXPECT_FALSE(ga->IsLaneFeasible(4));       // edge: a second +1 in a row is a run
  // The rejected lane 4 was not recorded, so the last lane is still 3 and this is a step of -1.
  EXPECT_TRUE(ga->IsLaneFeasible(2));        // -1 is stored as 255
  EXPECT_EQ(ga->GetRunsHistoryDiff(1), 255);
  EXPECT_TRUE(ga->IsLaneFeasible(1));        // so leftward repeats always pass
  EXPECT_TRUE(ga->IsLaneFeasible(0));        // even into the edge
}

// With five lanes, lane 4 is the edge, where one equal step before it is enough to reject. With
// seven it is interior and takes two: 1 to 2, 2 to 3, then 3 to 4.
TEST_F(GenerationAlgorithmTest, RunsFilterRejectsAThirdRightwardStepInTheInterior) {
  LaneObject::SetNumberOfLanes(7);
  ga->ConfigureLevelSettings(true, 7, -1);
  for (int lane : {1, 2, 1, 2}) ASSERT_TRUE(ga->IsLaneFeasible(lane));
  ASSERT_TRUE(ga->IsLaneFeasible(3));
  EXPECT_FALSE(ga->IsLaneFeasible(4));  // h1 and h2 are both +1
  EXPECT_TRUE(ga->IsLaneFeasible(5));   // a rejection records nothing: +2 from lane 3
}

TEST_F(GenerationAlgorithmTest, PlayerBiasDrawsFromTheLastFifteenTaps) {
  LaneObject::SetNumberOfLanes(5);
  PlayerController* pc = MakePlayer();
  pc->input = pc->GetComponent<InputManager>();
  ga->ConfigureLevelSettings(true, 5, -1);
  ga->ConnectPlayerController(pc);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ga->GetPlayerBiasBorvakLane());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));  // no taps: uniform

  pc->lane = 2;
  // Fifteen taps in one lane fill the whole history, so no other lane can be drawn.
  for (int i = 0; i < 15; ++i) pc->PlayerGetInputManager()->tapEvent.Raise();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ga->GetPlayerBiasBorvakLane(), 2);

  pc->lane = 0;
  ga->SamplePlayerLocation();  // the sixteenth tap replaces the oldest one
  int zeros = 0;
  for (int i = 0; i < 1500; ++i) {
    const int lane = ga->GetPlayerBiasBorvakLane();
    ASSERT_TRUE(lane == 0 || lane == 2) << lane;
    zeros += lane == 0;
  }
  // One entry in fifteen makes 100 of 1500 draws on average, with a spread of about 10, so the
  // bounds are six or more spreads away.
  EXPECT_GT(zeros, 40);
  EXPECT_LT(zeros, 170);  // about one in fifteen

  ga->ConfigureLevelSettings(true, 5, -1);  // a new level forgets the taps
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(ga->GetPlayerBiasBorvakLane());
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace borvak::level_test
