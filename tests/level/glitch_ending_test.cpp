// The glitch ending in a real level: the level is over for good once the glitch has ended it, even when that
// happened inside a won wave, and the glitch maximum (GlitchEnd) moves the story on once, after the main
// camera's fade and the black screen's delay where there is a fade.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "../scenes/story_fixture.h"
#include "dialogue/glitch_end.h"
#include "effects/glitch_manager.h"
#include "platform/render/camera.h"
#include "scenes/transition.h"

namespace borvak::scenes_test {
namespace {

using ::testing::ElementsAre;
using GS = GameManager::GameState;

class GlitchEnding : public StoryTest {
 protected:
  // A story level in play at wave 1 of the story's first step, with the player in the middle lane; `scene`
  // adds the rest of the level's scene.
  GameManager* StoryLevel(int numWaves, const std::function<void()>& scene = {}) {
    graph = MakeGraph(Games(4));
    graph->StoryGraphResume(0);
    Frames();
    loaded.clear();
    if (scene) scene();
    player = MakePlayer(0);
    Entity* e = Make("GameManager");
    e->SetActive(false);
    auto* gm = e->AddComponent<GameManager>();
    gm->playerStart = 50;
    gm->isStationaryRSD = false;
    gm->numWaves = numWaves;
    e->SetActive(true);
    Step();
    EXPECT_TRUE(gm->IsGamePlaying());
    return gm;
  }
  // A glitch whose first step is already its maximum, with its ending.
  static GlitchManager* Glitch() {
    Entity* e = Make("GlitchManager");
    e->SetActive(false);
    auto* g = e->AddComponent<GlitchManager>();
    g->numGlitches = 1;
    e->AddComponent<GlitchEnd>()->postTransitionDelay = BLACK_SECONDS;
    e->SetActive(true);
    return g;
  }
  static constexpr float BLACK_SECONDS = 0.5f;
  SceneGraph* graph = nullptr;
  PlayerController* player = nullptr;
};

// Before the mend the wave-win branch, run after the glitch had ended the level, still started the pan to
// the next wave or the victory run, with the player invisible and without input.
TEST_F(GlitchEnding, AGlitchEndingInsideAWonWaveIsNeverFollowedByAWaveOrAVictory) {
  struct Case {
    const char* what;
    int numWaves;
    bool dodging;  // the player still moving when the wave is won
  } cases[] = {{"a middle wave", 5, false}, {"the last wave", 1, false}, {"the last wave, mid-dodge", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager* gm = StoryLevel(c.numWaves);
    gm->waveCompleteEvent.Subscribe([gm] { gm->PlayerGlitchLevel(); });
    if (c.dodging) player->PlayerDodgeLeft();
    gm->PlayerWinWave();
    ASSERT_EQ(gm->State(), GS::GAMEOVER);
    for (int i = 0; i < 120; ++i) {
      Step();
      ASSERT_EQ(gm->State(), GS::GAMEOVER) << "step " << i;
    }
    EXPECT_FALSE(gm->PlayerActive());
    EXPECT_EQ(gm->GetCurrentWave(), 2);
    EXPECT_TRUE(loaded.empty());  // no victory run that would finish the level
    for (Entity* e : {gm->GetEntity(), player->GetEntity(), graph->GetEntity()}) Entity::Destroy(e);
    Frames();
  }
}

TEST_F(GlitchEnding, TheMaximumEndsTheLevelAndMovesTheStoryOnAtOnceWithoutAFade) {
  GlitchManager* glitch = nullptr;
  GameManager* gm = StoryLevel(5, [&] { glitch = Glitch(); });
  gm->borvakHit.Raise();
  EXPECT_EQ(gm->State(), GS::GAMEOVER);
  EXPECT_EQ(graph->progression(), 1);
  glitch->IncreaseGlitch();  // the maximum is announced again on every later step
  EXPECT_EQ(graph->progression(), 1);
  Frames();
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::PLANE_JUMP)));
}

TEST_F(GlitchEnding, WithAFadeOnTheMainCameraTheStoryMovesOnOnceTheScreenHasBeenBlackForItsDelay) {
  Transition* fade = nullptr;
  GameManager* gm = StoryLevel(5, [&] {
    Entity* camera = Make("Main Camera", "MainCamera");
    camera->SetActive(false);
    camera->AddComponent<Camera>();
    fade = camera->AddComponent<Transition>();
    fade->speed = 2;
    camera->SetActive(true);
    Glitch();
  });
  gm->PlayerWinWave();
  EXPECT_EQ(gm->State(), GS::GAMEOVER);
  EXPECT_TRUE(fade->IsTransitioning());
  EXPECT_FLOAT_EQ(fade->speed, 0.5f) << "the ending's own speed";
  for (int i = 0; i < 38; ++i) fade->Advance(0.05f);
  EXPECT_FALSE(fade->IsFinished());
  for (int i = 0; i < 4; ++i) fade->Advance(0.05f);  // past two seconds at 0.5: black
  EXPECT_TRUE(fade->IsFinished());
  Seconds(BLACK_SECONDS - 2 * level_test::FRAME);
  EXPECT_EQ(graph->progression(), 0) << "the black screen holds first";
  EXPECT_EQ(gm->State(), GS::GAMEOVER);
  EXPECT_TRUE(loaded.empty()) << "no return to the menu meanwhile";
  Seconds(4 * level_test::FRAME);
  EXPECT_EQ(graph->progression(), 1);
  Frames();
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::PLANE_JUMP)));
}

}  // namespace
}  // namespace borvak::scenes_test
