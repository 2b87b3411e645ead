// The end of the prologue: its steps at their delays, the closing lines revealed letter by letter with
// every space waited on, the logo with the title track, the story moving on after the logo's time; the black
// picture over the screen; the skip; and the "prologue" command that starts it all.
#include "dialogue/prologue_end.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cutscene_fixture.h"
#include "dialogue/cutscene_skip.h"
#include "dialogue/reveal_text.h"
#include "dialogue_fixture.h"
#include "effects/glitch_manager.h"
#include "effects/screen_fit_sprite.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"
#include "scenes/transition.h"
#include "widgets/signaled_animation.h"
#include "widgets/prob_sprite.h"

namespace borvak::cutscene_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PrologueEndTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    Entity* cam = Keep("Main Camera", "MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 10;

    Entity* glitchObject = Keep("Static");
    glitchObject->AddComponent<SpriteRenderer>();
    glitchObject->AddComponent<ProbSprite>()->renderProb = 0.5f;
    Entity* g = Keep("Glitch");
    g->SetActive(false);
    glitch = g->AddComponent<GlitchManager>();
    glitch->glitchObjects = {glitchObject};
    g->SetActive(true);

    Entity* canvas = Keep("Canvas");
    canvas->AddComponent<Canvas>();
    text = Make("ClosingLines", "", canvas)->AddComponent<UiText>();
    logo = Keep("Logo");
    logo->SetActive(false);

    Entity* e = Keep("PrologueEnd");
    e->SetActive(false);
    sr = e->AddComponent<SpriteRenderer>();
    sr->sprite = Picture("warp", 9, 16);
    sr->SetEnabled(false);
    animator = e->AddComponent<Animator>();
    e->AddComponent<SignaledAnimation>();
    e->AddComponent<ScreenFitSprite>();
    flash = e->AddComponent<Transition>();
    flash->speed = 1;
    skip = e->AddComponent<CutsceneSkip>();
    skip->onSkip.push_back(UiBinding{Ref<Component>(), "SkipToEnd", {}});
    skip->SetEnabled(false);
    pe = e->AddComponent<PrologueEnd>();
    skip->onSkip[0].target = pe;
    pe->transition = flash;
    pe->teleSound = Tone("tele");
    pe->teleAnimation = e->GetComponent<SignaledAnimation>();
    pe->planeCrashSound = Tone("crash");
    pe->sfs = e->GetComponent<ScreenFitSprite>();
    pe->scrollText = text;
    pe->black = Picture("black", 1, 1);
    pe->titleTrack = Tone("title", 3);
    pe->logoDisplay = logo;
    pe->glitchManager = glitch;
    pe->letterTime = 0.1f;
    pe->textLines = {"Go on", "ab"};
    e->SetActive(true);
    Frames();
    glitch->SetMaxGlitch(1);  // the glitch is showing when the ending starts
    sound->PlayMusic(Tone("cockpit"));
  }

  GlitchManager* glitch = nullptr;
  UiText* text = nullptr;
  Entity* logo = nullptr;
  SpriteRenderer* sr = nullptr;
  Animator* animator = nullptr;
  Transition* flash = nullptr;
  CutsceneSkip* skip = nullptr;
  PrologueEnd* pe = nullptr;
};

std::string Hidden(const std::string& shown, const std::string& rest) {
  return shown + std::string(RevealText::HIDDEN_OPEN) + rest + std::string(RevealText::HIDDEN_CLOSE);
}

// Seconds after the trigger at which each thing is first seen, frame by frame.
TEST_F(PrologueEndTest, EachStepComesAtItsDelayAndTheLinesThenTheLogoThenTheStoryFollow) {
  struct Watch {
    const char* what;
    double expected;  // seconds after the trigger; -1: must not happen within the run
    std::function<bool()> seen;
    double at = -1;
  };
  std::vector<Watch> watches = {
      {"the white fade starts", 0.5, [&] { return flash->IsTransitioning(); }},
      {"the teleport shows", 1.5, [&] { return sr->Enabled(); }},
      {"the white vanishes at the teleport", 1.5, [&] { return sr->Enabled() && !flash->IsTransitioning(); }},
      {"the cockpit music stops", 1.5, [&] { return !sound->MusicPlayer()->IsPlaying(); }},
      {"the teleport is heard", 1.5, [&] { return Playing("tele"); }},
      {"the glitch goes", 1.5, [&] { return glitch->GlitchIntensity() == 0; }},
      {"the crash is heard", 1.75, [&] { return Playing("crash"); }},
      {"the first line begins", 2.0, [&] { return !text->text.empty(); }},
      // "Go on": five characters of 0.1 s, then 0.5 s; "ab": two; then 0.5 s, then the logo 0.5 s later.
      {"the second line begins", 3.0, [&] { return text->text == Hidden("", "ab"); }},
      {"the box is emptied", 3.7, [&] { return text->text.empty() && pe->CurrentTextLine() == 2; }},
      {"the logo shows", 4.2, [&] { return logo->ActiveSelf(); }},
      {"the title track plays", 4.2, [&] { return Playing("title"); }},
      {"the story moves on", 4.2 + 1.25, [&] { return Advanced(); }},
  };
  pe->TriggerPrologueEnding();
  const double t0 = Time::RealTime();
  EXPECT_FALSE(Advanced());
  std::vector<std::pair<std::string, double>> lines;  // each text the box shows, with when it came
  while (Time::RealTime() - t0 < 6.5) {
    Frames();
    const double t = Time::RealTime() - t0;
    for (Watch& w : watches)
      if (w.at < 0 && w.seen()) w.at = t;
    if (!text->text.empty() && (lines.empty() || lines.back().first != text->text)) lines.emplace_back(text->text, t);
  }
  for (const Watch& w : watches) EXPECT_NEAR(w.at, w.expected, FRAME + 1e-6) << w.what;

  // Every character is waited on, the space and the last letter too, and then the line stands whole.
  std::vector<std::string> texts;
  for (const auto& [shown, when] : lines) texts.push_back(shown);
  EXPECT_THAT(texts, ElementsAre(Hidden("", "Go on"), Hidden("G", "o on"), Hidden("Go", " on"), Hidden("Go ", "on"),
                                 Hidden("Go o", "n"), "Go on", Hidden("", "ab"), Hidden("a", "b"), "ab"));
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(lines[i].second - lines[i - 1].second, 0.1, FRAME + 1e-6) << i;
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::CREDITS)));
}

TEST_F(PrologueEndTest, LinesCanBeShownInUpperCaseWithoutChangingTheirText) {
  pe->upperCase = true;
  pe->textLines = {"Ok then"};
  pe->TriggerPrologueEnding();
  Seconds(2.0 + 0.25);
  EXPECT_EQ(text->text, Hidden("OK", " THEN"));
  Seconds(0.6);
  EXPECT_EQ(text->text, "OK THEN");
  EXPECT_EQ(pe->textLines[0], "Ok then");
}

TEST_F(PrologueEndTest, AtTheEndOfTheTeleportABlackPictureCoversTheWholeScreen) {
  pe->TriggerPrologueEnding();
  Seconds(1.6);
  ASSERT_TRUE(sr->Enabled());
  pe->ReplaceTeleAnimation();  // the animation's end calls it
  EXPECT_FALSE(animator->Enabled());
  EXPECT_EQ(sr->sprite.Name(), "black");
  const Bounds b = sr->WorldBounds();
  const float height = 2 * Camera::Main()->orthographicSize;
  EXPECT_NEAR(b.Size().y, height, 1e-3f);
  EXPECT_NEAR(b.Size().x, height * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()), 1e-3f);
}

TEST_F(PrologueEndTest, TheSkipWaitsForTheEndingAndThenMovesTheStoryOnOnce) {
  Seconds(1.5);
  Tap();  // the conversation's tap
  Seconds(1.0);
  EXPECT_FALSE(skip->Enabled());
  EXPECT_FALSE(Advanced());
  pe->TriggerPrologueEnding();
  EXPECT_TRUE(skip->Enabled());
  Tap();  // within the ending's first second
  EXPECT_FALSE(Advanced());
  Seconds(1.0);
  Tap();
  EXPECT_TRUE(Advanced());
  Seconds(6);  // nothing left of the schedule: no logo, no second advance
  EXPECT_FALSE(logo->ActiveSelf());
  EXPECT_EQ(graph->progression(), START + 1);
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::CREDITS)));
}

// ---- the "prologue" command ----

class PrologueCommand : public dialogue_test::DialogueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrologueCommand, HidesTheConversationAndStartsTheEndingOrEndsLikeEndWithoutOne) {
  const bool withEnding = GetParam();
  PrologueEnd* ending = nullptr;
  if (withEnding) ending = Make("PrologueEnd")->AddComponent<PrologueEnd>();
  const auto ace = MakeSpeaker({"Ace"});
  Open();
  int ended = 0;
  commands->overrideEnding = true;
  commands->endReceived.Subscribe([&] { ++ended; });
  Load("== Start\nAce(0): Hold on!\n>> prologue\n");
  Start();
  NextLine();
  Frames(2);
  EXPECT_FALSE(ace.box->ActiveSelf());
  EXPECT_EQ(ended, withEnding ? 0 : 1);
  if (ending) {
    EXPECT_TRUE(ending->Triggered());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrologueCommand, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WithTheEnding" : "WithoutOne"; });

}  // namespace
}  // namespace borvak::cutscene_test
