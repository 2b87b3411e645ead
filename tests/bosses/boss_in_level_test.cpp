// The boss cycle as the level plays it, in the shipped jungle level: the boss armed at the start of a boss
// wave, called in by the player crossing its line, sent away when the wave is won and when the game-over
// sequence ends; the goo-covered herd of the goovak phase.
#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "bosses/goo_boss.h"
#include "core/level_link.h"
#include "platform/anim/animator.h"

namespace borvak::level_test {
namespace {

class BossInLevelTest : public LevelTest {
 protected:
  void TearDown() override {
    GameManager::SetStartWave(1);
    LevelTest::TearDown();
  }
  GameManager* Start(int wave) {
    GameManager::SetStartWave(wave);
    const SceneLoadResult r = World::Get().LoadScene("g_jungle");
    EXPECT_TRUE(r.ok) << r.error;
    GameManager* gm = GameManager::instance();
    for (int i = 0; i < 600 && gm && !gm->IsGamePlaying(); ++i) Frames(1);
    EXPECT_TRUE(gm && gm->IsGamePlaying());
    boss = Entity::Find("GooBoss");
    line = Entity::Find("GooLine");
    EXPECT_TRUE(boss && line);
    return gm;
  }
  // The won wave's pan, then the next wave.
  void WaitForNextWave(GameManager* gm) {
    for (int i = 0; i < 60 && gm->IsGamePlaying(); ++i) Frames(1);
    for (int i = 0; i < 900 && !gm->IsGamePlaying(); ++i) Frames(1);
  }
  Entity* boss = nullptr;
  Entity* line = nullptr;
};

TEST_F(BossInLevelTest, TheLevelArmsTheBossInBossWavesAndSendsItAwayAtTheWavesEndAndAfterTheGameOver) {
  GameManager* gm = Start(30);
  ASSERT_TRUE(gm && boss && line);
  EXPECT_TRUE(line->ActiveSelf()) << "a boss wave arms the line";
  EXPECT_FALSE(boss->ActiveSelf());

  Entity* player = Entity::FindWithTag("Player");
  player->transform.SetPosition({0, line->transform.Position().y, 0});
  Step();
  EXPECT_TRUE(boss->ActiveSelf());
  EXPECT_FALSE(line->ActiveSelf());
  Seconds(1.5);
  const GooBoss* gb = boss->GetComponent<GooBoss>();
  EXPECT_FLOAT_EQ(boss->transform.Position().y, gb->finalPosition.y);

  gm->PlayerWinWave();
  EXPECT_FALSE(boss->ActiveSelf());
  EXPECT_FALSE(line->ActiveSelf());
  WaitForNextWave(gm);
  EXPECT_EQ(gm->GetCurrentWave(), 31);
  EXPECT_TRUE(gm->IsGamePlaying()) << GameManager::StateName(gm->State());
  EXPECT_TRUE(line->ActiveSelf()) << "every wave of the boss phase";

  player->transform.SetPosition({0, line->transform.Position().y, 0});
  Step();
  ASSERT_TRUE(boss->ActiveSelf());
  gm->PlayerDeadLevel(true);
  Frames(2);
  EXPECT_TRUE(boss->ActiveSelf()) << "it keeps on through the game-over sequence";
  Seconds(8);
  EXPECT_FALSE(boss->ActiveSelf());
}

// The herd of each phase: plain in the boss phase (the boss is enough), goo-covered in the goovak phase.
TEST_F(BossInLevelTest, TheGoovakPhaseSendsTheGooCoveredHerdAndTheOthersThePlainOne) {
  struct Case {
    int wave;
    const char* herd;
  } cases[] = {{29, "borvak_normal"}, {30, "borvak_normal"}, {35, "borvak_goo"}, {40, "borvak_normal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    World::Reset();
    Start(c.wave);
    std::vector<Entity*> herd;
    for (int i = 0; i < 600 && herd.empty(); ++i) {
      Frames(1);
      Entity::FindAllWithTag("Borvak", herd);
    }
    ASSERT_FALSE(herd.empty());
    const Animator* a = herd.front()->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller.Name(), c.herd);
  }
}

TEST_F(BossInLevelTest, OutsideTheBossPhaseTheLineStaysDown) {
  for (int wave : {29, 35, 40}) {
    SCOPED_TRACE(wave);
    World::Reset();
    Start(wave);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_FALSE(boss->ActiveSelf());
  }
}

}  // namespace
}  // namespace borvak::level_test
