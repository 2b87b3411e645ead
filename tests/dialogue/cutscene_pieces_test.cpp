// The small cutscene pieces: the opening's clip, the intro that a tap ends, the skip that ends a cutscene the
// way its own ending does, and the credits that stop at their height and return to the menu.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/moving_object.h"
#include "cutscene_fixture.h"
#include "dialogue/credits_stopper.h"
#include "dialogue/cutscene_skip.h"
#include "dialogue/intro.h"
#include "dialogue/pre_prologue.h"
#include "platform/anim/anim_controller_loader.h"
#include "platform/anim/animator.h"
#include "scenes/timed_scene.h"
#include "scenes/transition.h"

namespace borvak::cutscene_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using CutscenePieces = CutsceneTest;

TEST_F(CutscenePieces, TheOpeningSilencesWhatPlayedBeforeAndPlaysItsClipOnce) {
  sound->PlayMusic(Tone("menu"));
  sound->PlaySingleClip(Tone("click"));
  Entity* e = Make("Opening");
  e->SetActive(false);
  e->AddComponent<PrePrologue>()->playClip = Tone("opening", 2);
  e->SetActive(true);
  sound->SetGameOver(true);  // a clip of its own is heard even so
  Frames();
  EXPECT_FALSE(sound->MusicPlayer()->IsPlaying());
  EXPECT_THAT(Effects(), ElementsAre("opening"));
  for (const auto& r : sound->EffectPlayers())
    if (r->clip.Name() == "opening") {
      EXPECT_FALSE(r->loop);
    }
}

// ---- Intro ----

struct IntroCase {
  const char* what;
  double downAt, upAt;  // seconds after the intro's first frame; a negative down: before the scene began
  bool ends;
};

class IntroTaps : public CutsceneTest, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroTaps, AFingerPutDownAndLiftedAfterTheFirstSecondEndsTheIntro) {
  const IntroCase& c = GetParam();
  AnimLoadResult anim = AnimControllerLoader::Parse(
      R"({"parameters": [{"name": "endIntro", "type": "trigger"}],
          "layers": [{"states": [{"name": "Fly", "loop": true}]}]})",
      "intro.json");
  ASSERT_TRUE(anim.ok) << anim.error;
  if (c.downAt < 0) Input::Push({3, TouchPhase::BEGAN, {100, 100}});
  Frames();
  Entity* e = Make("Opening");
  e->SetActive(false);
  Animator* animator = Make("Plane", "", e)->AddComponent<Animator>();
  animator->controller = {"intro", anim.controller};
  Entity* hint = Make("Hint");
  Intro* intro = e->AddComponent<Intro>();
  intro->disableObjects = {hint};
  e->SetActive(true);
  Frames();  // the intro's first frame
  const double t0 = Time::RealTime();
  if (c.downAt >= 0) {
    Seconds(c.downAt);
    Input::Push({3, TouchPhase::BEGAN, {100, 100}});
  }
  while (Time::RealTime() - t0 < c.upAt) Frames();
  Input::Push({3, TouchPhase::ENDED, {100, 100}});
  Frames(2);
  EXPECT_EQ(intro->Ended(), c.ends);
  EXPECT_EQ(animator->IsTriggerSet("endIntro"), c.ends);
  EXPECT_EQ(hint->ActiveSelf(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntroTaps,
                         ::testing::Values(IntroCase{"TapAfterTheFirstSecond", 1.2, 1.3, true},
                                           IntroCase{"HeldFromBeforeTheFirstSecond", 0.5, 1.5, true},
                                           IntroCase{"TapInTheFirstSecond", 0.3, 0.4, false},
                                           IntroCase{"BeganBeforeTheScene", -1, 1.5, false}),
                         [](const ::testing::TestParamInfo<IntroCase>& i) { return std::string(i.param.what); });

// ---- the skip ----

// A cutscene that ends by time and a fade: skipped, it fades and moves the story on as its own end would.
TEST_F(CutscenePieces, TheSkipEndsATimedCutsceneThroughItsOwnFadeOnce) {
  Entity* e = Make("Cutscene");  // gone with the load the advance asks for
  e->SetActive(false);
  auto* ts = e->AddComponent<TimedScene>();
  ts->sceneTime = 30;
  ts->useTransition = true;
  ts->overrideGraph = false;
  auto* fade = e->AddComponent<Transition>();
  fade->speed = 2;
  auto* skip = e->AddComponent<CutsceneSkip>();
  skip->onSkip.push_back(UiBinding{ts, "EndNow", {}});
  Entity* hint = Make("TapToSkip");
  hint->SetActive(false);
  skip->hint = hint;
  e->SetActive(true);

  Seconds(0.5);
  Tap();  // too early: the tap that brought the player here may still be on its way
  Frames(3);
  EXPECT_FALSE(fade->IsTransitioning());
  EXPECT_FALSE(skip->Skipped());
  EXPECT_FALSE(hint->ActiveSelf());
  Seconds(0.6);
  EXPECT_TRUE(hint->ActiveSelf()) << "a tap counts from now on";
  Tap();
  EXPECT_TRUE(skip->Skipped());
  EXPECT_FALSE(hint->ActiveSelf());
  Frames();  // the scene's own ending takes it from here, as when its time runs out
  EXPECT_TRUE(fade->IsTransitioning());
  EXPECT_FALSE(Advanced()) << "the fade comes first";
  Seconds(0.45);
  EXPECT_FALSE(Advanced());
  Seconds(0.1);
  EXPECT_TRUE(Advanced());
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::CREDITS)));
}

// ---- CreditsStopper ----

class CreditsTest : public CutsceneTest {
 protected:
  // Credits rising at 100 units a second from y 0, to stop above y 250.
  CreditsStopper* Credits(bool withFade) {
    Entity* e = Keep("Credits");
    e->SetActive(false);
    moving = e->AddComponent<StationaryObject>();
    moving->moveDown = false;
    moving->speed = 100;
    auto* cs = e->AddComponent<CreditsStopper>();
    cs->yValue = 250;
    cs->stationary = moving;
    if (withFade) {
      fade = e->AddComponent<Transition>();
      fade->speed = 2;
      cs->transition = fade;
    }
    e->SetActive(true);
    return cs;
  }
  bool AtMenu() const { return !loaded.empty() && loaded.back() == SceneGraph::MENU_SCENE; }
  StationaryObject* moving = nullptr;
  Transition* fade = nullptr;
};

TEST_F(CreditsTest, TheCreditsStopOnceAboveTheirHeightAndReturnToTheMenuADelayAndAFadeLater) {
  for (const bool withFade : {true, false}) {
    SCOPED_TRACE(withFade ? "with a fade" : "without one");
    CreditsStopper* cs = Credits(withFade);
    while (!cs->Dispatched()) Frames();
    const double stopped = Time::RealTime();
    const float y = cs->GetTransform().Position().y;
    EXPECT_GT(y, 250);
    EXPECT_LT(y, 250 + 100 * 2 * FRAME + 1e-3f);
    EXPECT_FALSE(moving->IsMoving());
    Seconds(0.95);
    EXPECT_FALSE(AtMenu());
    if (withFade) {
      EXPECT_FALSE(fade->IsTransitioning());
    }
    while (!AtMenu() && Time::RealTime() - stopped < 5) Frames();
    EXPECT_NEAR(Time::RealTime() - stopped, withFade ? 1.0 + 0.5 : 1.0, 2 * FRAME + 1e-6);
    EXPECT_FLOAT_EQ(cs->GetTransform().Position().y, y) << "the credits stay where they stopped";
    Entity::Destroy(cs->GetEntity());
    Frames();
    loaded.clear();
  }
}

TEST_F(CreditsTest, SkippedTheyStopWhereTheyAreAndLeaveThroughTheFadeAtOnce) {
  CreditsStopper* cs = Credits(true);
  Seconds(1);
  cs->SkipCredits();
  EXPECT_TRUE(cs->Dispatched());
  EXPECT_FALSE(moving->IsMoving());
  EXPECT_TRUE(fade->IsTransitioning());
  cs->SkipCredits();
  Seconds(0.55);
  EXPECT_TRUE(AtMenu());
  EXPECT_THAT(loaded, ElementsAre(SceneGraph::MENU_SCENE));
}

}  // namespace
}  // namespace borvak::cutscene_test
