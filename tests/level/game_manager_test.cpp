/*
 * Drives a level controller through small hand-built worlds and checks what it does to generators,
 * waves and points. Generators that write their entity's name to a shared log show the order and
 * timing of pregeneration, during a start animation long enough to count steps in. Where the start
 * line lies above the player instead, the first physics step puts the level in play. Time moves
 * only as a test runs frames, so the timing checks rest on counted steps.
 */
#include "level/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/generator.h"
#include "level_fixture.h"

namespace borvak::level_test {
namespace {

using ::testing::ElementsAre;

// Records each pregeneration under the entity's name. The log pointer is used unchecked, so it
// must be set before the first call, as MakeGenerator does.
class CountingGenerator : public Generator {
 public:
  std::vector<std::string>* log = nullptr;
  void Pregenerate() override { log->push_back(GetEntity()->name); }
  void OnFrame() override {}
};

class GameManagerTest : public LevelTest {
 protected:
  // A level whose start animation lasts: the player stands far above the start line.
  GameManager* MakeSlowStart(std::vector<Generator*> gens) {
    MakePlayer(100);
    Entity* e = Make("GameManager");
    // Inactive while the list and the offset are filled in, because the creation hook already acts
    // on the listed generators.
    e->SetActive(false);
    auto* gm = e->AddComponent<GameManager>();
    for (Generator* g : gens) gm->generators.emplace_back(g);
    gm->pregenOffsetTime = 0.2f;
    e->SetActive(true);
    return gm;
  }
  CountingGenerator* MakeGenerator(const std::string& name) {
    auto* g = Make(name)->AddComponent<CountingGenerator>();
    g->log = &log;
    // Starts as true so that a test can see the controller switch it off.
    g->active = true;
    return g;
  }
  // Generators point at this log. TearDown frees their world before the fixture's members are
  // destroyed.
  std::vector<std::string> log;
};

TEST_F(GameManagerTest, PregenerationTakesTheGeneratorsInTurnOnTicksBeyondTheOffset) {
  CountingGenerator* a = MakeGenerator("A");
  CountingGenerator* b = MakeGenerator("B");
  GameManager* gm = MakeSlowStart({a, b});
  EXPECT_FALSE(a->active);  // deactivated on creation
  ASSERT_FLOAT_EQ(Time::StepLength(), 0.02f);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_TRUE(log.empty());  // 0.2 s reached, not exceeded
  Step();
  EXPECT_THAT(log, ElementsAre("A"));
  // The offset is first exceeded on step 11 (0.22 s), and the wait then starts again: names come
  // on steps 11, 22, 33 and 44, so these 33 steps add B, A and B.
  for (int i = 0; i < 33; ++i) Step();
  EXPECT_THAT(log, ElementsAre("A", "B", "A", "B"));
  EXPECT_TRUE(gm->IsRSDSequence());
}

TEST_F(GameManagerTest, AnEmptyGeneratorListPregeneratesNothingButStillPans) {
  GameManager* gm = MakeSlowStart({});
  const float y = gm->Player()->GetTransform().Position().y;
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(gm->Player()->GetTransform().Position().y, y - 30 * 0.02f * gm->panSpeedStart, 1e-3f);
}

TEST_F(GameManagerTest, WavesReleaseTheGeneratorsAndAWinTakesThemBack) {
  CountingGenerator* a = MakeGenerator("A");
  MakePlayer(0);
  Entity* e = Make("GameManager");
  e->SetActive(false);
  auto* gm = e->AddComponent<GameManager>();
  gm->generators.emplace_back(a);
  gm->playerStart = 50;
  e->SetActive(true);
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  EXPECT_TRUE(a->active);
  EXPECT_EQ(a->remaining, -1);
  a->AcquireObject(Template("t"));
  gm->PlayerWinWave();
  EXPECT_FALSE(a->active);
  EXPECT_TRUE(a->OnField().empty());
  EXPECT_EQ(gm->GetCurrentWave(), 2);
  EXPECT_FALSE(gm->PlayerActive());
}

TEST_F(GameManagerTest, PointsOnlyChangeWhileTheLevelIsInPlayButPopupsStillShow) {
  MakePlayer(0);
  GameManager* gm = MakeLevel();
  gm->popupPlus100 = Template("plus100");
  gm->popupMinus100 = Template("minus100");
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  const int start = gm->Points();
  struct Case {
    int dodgePoints;
    int added;
    bool popup;
  } cases[] = {{150, 150, false}, {100, 100, true}};
  // The case without a popup runs first, since Find could also see a popup left by the other case.
  for (const Case& c : cases) {
    const int before = gm->Points();
    gm->borvakDodgePoints = c.dodgePoints;
    gm->BorvakDodged();
    EXPECT_EQ(gm->Points() - before, c.added);
    EXPECT_EQ(Entity::Find("plus100(Clone)") != nullptr, c.popup) << c.dodgePoints;
  }
  EXPECT_EQ(gm->Points(), start + 250);
  int hits = 0;
  gm->borvakHit.Subscribe([&] { ++hits; });
  gm->TimeExpired();
  ASSERT_TRUE(gm->IsGameOver());
  const int atLoss = gm->Points();
  gm->BorvakHit();
  gm->CloseCall();
  gm->IncrementPlayerPoints(7);
  EXPECT_EQ(gm->Points(), atLoss);
  // The event still reaches its subscribers after the loss; only the points stand still.
  EXPECT_EQ(hits, 1);
  EXPECT_NE(Entity::Find("minus100(Clone)"), nullptr);
  Seconds(1);
  EXPECT_EQ(gm->Points(), atLoss);  // the running count goes on but adds nothing
  gm->PlayerWinWave();  // ignored once the level is lost
  EXPECT_EQ(gm->GetCurrentWave(), 1);
}

}  // namespace
}  // namespace borvak::level_test
