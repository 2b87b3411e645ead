// The glitch ending, on a scene as a glitch level carries it (tests/data/scenes/glitch_end.json): at the
// glitch's maximum play stops, the main camera's fade runs at its speed, the audio of the black screen plays
// when it is dark, and the story moves on a set time of real time later; once, however often the maximum is
// announced.
#include "dialogue/glitch_end.h"

#include <gmock/gmock.h>

#include "core/core_fixture.h"
#include "cutscene_fixture.h"
#include "effects/glitch_manager.h"
#include "platform/render/camera.h"
#include "platform/world.h"
#include "scenes/transition.h"

namespace borvak::cutscene_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

const std::string SCENE = std::string(BORVAK_TEST_DATA) + "/scenes/glitch_end.json";

class GlitchEndTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    const SceneLoadResult r = World::Get().LoadScene(SCENE);
    ASSERT_TRUE(r.ok) << r.error;
    loaded.clear();
    Entity* e = Make("Level");
    e->SetActive(false);
    level = e->AddComponent<core_test::FakeLevel>();
    e->SetActive(true);
    glitch = World::Get().FindComponent<GlitchManager>();
    ending = World::Get().FindComponent<GlitchEnd>();
    ASSERT_TRUE(glitch && ending);
    ending->blackedAudio = Tone("blacked", 8);
    fade = Camera::Main()->GetComponent<Transition>();
    Frames();  // the first frame: the ending listens from here on
  }
  void ToTheMaximum() {
    for (int i = 0; i < glitch->numGlitches; ++i) glitch->IncreaseGlitch();
  }

  core_test::FakeLevel* level = nullptr;
  GlitchManager* glitch = nullptr;
  GlitchEnd* ending = nullptr;
  Transition* fade = nullptr;
};

TEST_F(GlitchEndTest, AtTheMaximumTheLevelEndsFadesAtItsSpeedPlaysTheBlackAudioAndMovesOnAfterTheDelay) {
  glitch->IncreaseGlitch();
  glitch->IncreaseGlitch();
  EXPECT_FALSE(ending->Ended()) << "one step short of the maximum";
  glitch->IncreaseGlitch();
  EXPECT_THAT(level->calls, ElementsAre("PlayerGlitchLevel"));
  EXPECT_TRUE(fade->IsTransitioning());
  EXPECT_FLOAT_EQ(fade->speed, 0.5f);

  // The maximum is announced again on every later step; the fade goes on from where it is.
  Seconds(1);
  const float alpha = fade->Alpha();
  glitch->IncreaseGlitch();
  Frames();
  EXPECT_GT(fade->Alpha(), alpha);
  EXPECT_EQ(level->calls.size(), 1u);

  EXPECT_FALSE(Playing("blacked"));
  while (!fade->IsFinished()) Frames();
  EXPECT_TRUE(Playing("blacked"));
  EXPECT_FALSE(Advanced());
  const double dark = Time::RealTime();
  Time::SetTimeScale(0);  // real time, so a stopped game still moves on
  while (!Advanced() && Time::RealTime() - dark < 8) Frames();
  EXPECT_NEAR(Time::RealTime() - dark, 5.0, 2 * FRAME);
  Time::SetTimeScale(1);
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::CREDITS)));
}

TEST_F(GlitchEndTest, WithoutAFadeOnTheCameraTheStoryMovesOnAtOnce) {
  Camera::Main()->GetEntity()->RemoveComponent(fade);
  ToTheMaximum();
  EXPECT_THAT(level->calls, ElementsAre("PlayerGlitchLevel"));
  EXPECT_TRUE(Advanced());
  EXPECT_FALSE(Playing("blacked"));
}

}  // namespace
}  // namespace borvak::cutscene_test
