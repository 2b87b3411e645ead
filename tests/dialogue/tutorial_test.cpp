/*
 * Plays the in-level tutorial and the workshop's first visit from end to end, with real components
 * on plain entities. TutorialTest builds a level with a tutorial that stays switched off, so each
 * test can change its lines and timings before Open starts it. Reach then triggers the
 * conversation and answers lines and lessons until the wanted state is on. From there tests send
 * gestures or raise the level's events and watch the pause, the box, the hints and the player's
 * counters. WorkshopFirstVisit has its own small setup on the same story fixture.
 */
#include "dialogue/tutorial.h"

#include <gmock/gmock.h>

#include "audio/sound_manager.h"
#include "core/time_manager.h"
#include "dialogue/gesture_hint.h"
#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/script_participant.h"
#include "dialogue/tutorial_trigger.h"
#include "dialogue/tutorial_workshop.h"
#include "platform/audio/audio_source.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/story_fixture.h"
#include "scenes/transition.h"

namespace borvak::dialogue_test {
namespace {

using Scene = SceneGraph::StoryScene;
using StoryMode = SceneGraph::StoryMode;
using TS = TutorialState;

// The name matters more than the picture: tests compare it to see which sprite was assigned.
AssetRef<Sprite> Square(const std::string& name) {
  return {name, std::make_shared<Sprite>(Image(8, 8, 0xFFFFFFFFu), Vec2{0.5f, 0.5f}, 8)};
}

// One second of sound on all channels, long enough for Talking to find it playing a few frames
// after a line begins.
AssetRef<AudioClip> Talk() {
  return {"talk", std::make_shared<const AudioClip>("talk", std::vector<float>(AUDIO_SAMPLE_RATE * AUDIO_CHANNELS, 0.1f))};
}

// A level in play (a controller, a player in the middle lane, the clocks, the sound service, the save
// service and the story flow from the story fixture) with a tutorial whose conversation pieces are plain
// entities: a box with its label, a portrait, a backdrop, the prompt, the four hints and a marker template.
class TutorialTest : public scenes_test::StoryTest {
 protected:
  // Short lines, one lesson each, so a test walks to the lesson it needs.
  static std::vector<std::string> Lessons() {
    // Each lesson key is followed by a line without one or by another step of the walk, so Reach
    // can stop at any lesson. "#dopickup" and "#dowave" have no words because the box is hidden
    // while the player is busy with them.
    return {"Hello there#showborvak", "Swipe now#doswipe", "Good swipe", "Tap now#dotap", "Good tap",
            "Many taps#domultitap", "Good taps", "#dopickup", "Got one", "#dowave", "Well played", "#end"};
  }

  void SetUp() override {
    StoryTest::SetUp();
    Entity* services = Make("SoundManager");
    services->SetActive(false);
    sound = services->AddComponent<SoundManager>();
    services->SetActive(true);
    time = Make("TimeManager")->AddComponent<TimeManager>();
    Entity* cam = Make("Main Camera", "MainCamera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10;
    Make("_Dynamic");
    pc = MakePlayer(-6);
    gm = MakeLevel();
    // Counts what the player really did. A test can thus tell a gesture that was passed on to the
    // player from one that the tutorial swallowed.
    pc->advanceEvent.Subscribe([this] { ++advances; });
    pc->dodgeEvent.Subscribe([this] { ++dodges; });

    backdrop = Hidden("Backdrop");
    box = Hidden("Box");
    line = Make("Line", "", box)->AddComponent<UiText>();
    portrait = Hidden("Portrait");
    portrait->AddComponent<UiImage>();
    prompt = Hidden("Prompt");
    timerHint = Hidden("TimerHint");
    waveHint = Hidden("WaveHint");
    tapHint = Hidden("TapHint");
    swipeHint = Hidden("SwipeHint");

    host = Make("Tutorial");
    // Stays off until Open, so the fields below and a test's own changes are in place before the
    // tutorial starts.
    host->SetActive(false);
    input = host->AddComponent<InputManager>();
    input->allowPausedInput = true;
    tut = host->AddComponent<Tutorial>();
    tut->dialogue = Lessons();
    tut->waveBanter = {"First banter", "Second banter"};
    tut->frame = Square("face");
    tut->dialogueSound = Talk();
    // Short enough that Reveal gets through a line in a few frames. Tests that have to act during
    // a reveal raise it.
    tut->letterTime = 0.01f;
    tut->frameRoot = portrait;
    tut->boxRoot = box;
    tut->nextLinePrompt = prompt;
    tut->uiElements = {backdrop, box, portrait};
    tut->timerIndicator = timerHint;
    tut->waveIndicator = waveHint;
    tut->tapIndicator = tapHint;
    tut->swipeIndicator = swipeHint;
    // Copies of the template are called "Marker(Clone)", the name that tests search for to see
    // whether markers are really gone.
    tut->objectIndicator = Template("marker", {{"name", "Marker"}});
  }

  // A story standing on the tutorial, with the jungle level next.
  void StoryOnTheTutorial() {
    // Progression 0 is the tutorial, so moving the story on loads the element after it, which the
    // tests see as "g_jungle".
    SceneGraph* flow = MakeGraph({scenes_test::El(Scene::JUNGLE_TUTORIAL, StoryMode::TUTORIAL),
                                  scenes_test::El(Scene::JUNGLE_GAME)});
    flow->set_mode(SceneGraph::Mode::STORY);
    flow->set_progression(0);
  }

  // Call once the test has set what it needs: the tutorial starts, and the level's first step starts wave 1.
  void Open() {
    host->SetActive(true);
    Frames(2);
    ASSERT_TRUE(gm->IsGamePlaying());
  }

  static Entity* Hidden(const std::string& name) {
    Entity* e = Make(name);
    e->SetActive(false);
    return e;
  }
  bool Paused() const { return time->IsGamePaused(); }
  bool Talking() const { return sound->TalkPlayer() && sound->TalkPlayer()->IsPlaying(); }
  // UiShown and UiHidden are not opposites. With only some of the three elements on, both are
  // false, so a half-finished switch fails whichever one a test expects.
  bool UiShown() const { return backdrop->ActiveSelf() && box->ActiveSelf() && portrait->ActiveSelf(); }
  bool UiHidden() const { return !backdrop->ActiveSelf() && !box->ActiveSelf() && !portrait->ActiveSelf(); }
  // Lets the line on screen finish revealing.
  void Reveal() {
    // Capped at 600 frames, so a line that never finishes fails the assertion and does not hang
    // the run.
    for (int i = 0; i < 600 && tut->IsRevealing(); ++i) Frames();
    ASSERT_FALSE(tut->IsRevealing());
  }
  // From the trigger on, answers every line until the tutorial is in `state`; with `revealed` its line is
  // then fully shown, otherwise it has just begun.
  void Reach(TS state, bool revealed = true) {
    // Each pass finishes the current line, since gestures during a reveal are ignored, gives the
    // answer the state asks for and waits out the delay before the conversation returns. Forty
    // passes bound the walk. The answers are real: they raise advances and dodges and report
    // steps, so a test that counts must note the values after Reach.
    if (tut->State() == TS::START) Tutorial::TriggerTutorial();
    for (int guard = 0; guard < 40 && tut->State() != state; ++guard) {
      Reveal();
      switch (tut->State()) {
        case TS::SWIPE: tut->RightSwipe(); break;
        case TS::TAP: tut->Tap(); break;
        case TS::MULTITAP:
          // Runs multiTapCount + 1 times, because the lesson takes its count of charges and then
          // one more tap to close. With a count of 3 that is four taps.
          for (int i = 0; i <= tut->multiTapCount; ++i) {
            tut->Tap();
            Frames(3);
          }
          break;
        // The event is raised directly, so the walk does not depend on a real pickup or a won
        // wave.
        case TS::PICKUP: gm->pickupEvent.Raise(); break;
        case TS::WAVE: gm->waveCompleteEvent.Raise(); break;
        default: tut->Tap(); break;
      }
      for (int i = 0; i < 600 && tut->IsDelayPending(); ++i) Frames();
    }
    ASSERT_EQ(tut->State(), state);
    if (revealed) Reveal();
  }
  // The tutorial steps reported so far (1 swipe, 2 tap, 3 multi-tap, 4 pickup).
  static std::vector<int> Steps() {
    // Filters the captured analytics down to the tutorial's steps, in the order they were
    // reported.
    std::vector<int> out;
    for (const Analytics::Record& r : Analytics::Captured())
      if (r.name == "tutorial_step") out.push_back(r.params["step"].get<int>());
    return out;
  }

  SoundManager* sound = nullptr;
  TimeManager* time = nullptr;
  PlayerController* pc = nullptr;
  GameManager* gm = nullptr;
  Entity *backdrop = nullptr, *box = nullptr, *portrait = nullptr, *prompt = nullptr;
  Entity *timerHint = nullptr, *waveHint = nullptr, *tapHint = nullptr, *swipeHint = nullptr;
  UiText* line = nullptr;
  Entity* host = nullptr;
  InputManager* input = nullptr;
  Tutorial* tut = nullptr;
  int advances = 0, dodges = 0;
};

// ---- the conversation ---------------------------------------------------------------------------------

TEST_F(TutorialTest, TheTriggerPausesTheGameAndRevealsTheLinesOneTapAtATime) {
  Open();
  EXPECT_EQ(tut->State(), TS::START);
  EXPECT_FALSE(box->ActiveSelf()) << "the box waits hidden for the trigger";
  EXPECT_EQ(portrait->GetComponent<UiImage>()->sprite.Name(), "face");

  Tutorial::TriggerTutorial();
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(UiShown());
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  Frames(2);
  // Letters still to come are already in the text, behind a fully transparent colour tag. Finding
  // the tag means that the reveal is under way.
  EXPECT_NE(line->text.find("<color=#00000000>"), std::string::npos) << line->text;
  EXPECT_TRUE(Talking());
  EXPECT_FALSE(prompt->ActiveSelf());

  // A tap during the reveal changes nothing; once the line is out, the next tap moves on.
  tut->Tap();
  // LineIndex is the number of lines taken so far: 1 while the first line is on screen.
  EXPECT_EQ(tut->LineIndex(), 1);
  Reveal();
  EXPECT_EQ(line->text, "HELLO THERE");
  EXPECT_FALSE(Talking());
  EXPECT_TRUE(prompt->ActiveSelf());
  EXPECT_TRUE(Paused()) << "letters come in real time while the game stands still";
  tut->Tap();
  EXPECT_EQ(tut->LineIndex(), 2);
  EXPECT_EQ(tut->State(), TS::SWIPE);
  EXPECT_FALSE(prompt->ActiveSelf());
}

TEST_F(TutorialTest, ALineThatIsOnlyAKeyKeepsTheTextBeforeIt) {
  // The second line has a key but no text, so nothing is revealed and the next tap counts without
  // a wait. The third shows that a new key also hides the previous pointer.
  tut->dialogue = {"First words", "#showtimer", "Then#showwave", "#end"};
  Open();
  Tutorial::TriggerTutorial();
  Reveal();
  tut->Tap();
  EXPECT_EQ(line->text, "FIRST WORDS");
  EXPECT_FALSE(tut->IsRevealing());
  EXPECT_TRUE(timerHint->ActiveSelf());
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  tut->Tap();
  EXPECT_FALSE(timerHint->ActiveSelf()) << "each pointer shows for its own key only";
  EXPECT_TRUE(waveHint->ActiveSelf());
}

// The lines are meant to end with "end"; a scene whose lines stop short must still let the player out.
TEST_F(TutorialTest, PastTheLastLineTheTutorialEndsAsIfTheLineSaidEnd) {
  tut->dialogue = {"Only line"};
  StoryOnTheTutorial();
  Open();
  Tutorial::TriggerTutorial();
  Reveal();
  tut->Tap();
  EXPECT_EQ(tut->State(), TS::END);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(UiHidden());
  EXPECT_THAT(Reported(), ::testing::Contains("tutorial_complete"));
  Frames(2);
  EXPECT_THAT(loaded, ::testing::ElementsAre("g_jungle")) << "no fade on this entity: the story moves on at once";
  EXPECT_TRUE(Saved().tutorialCompleted);
}

TEST_F(TutorialTest, TheEndFadesOutFirstAndThenMovesTheStoryOn) {
  // The only line already carries the end key, so the trigger itself starts the closing.
  tut->dialogue = {"Bye#end"};
  Transition* fade = host->AddComponent<Transition>();
  fade->speed = 2;
  // Set against what the tutorial needs, so the check below proves that the tutorial turns the
  // fade towards black itself.
  fade->transitionTo = false;
  fade->immediately = true;
  StoryOnTheTutorial();
  Open();
  Tutorial::TriggerTutorial();
  EXPECT_TRUE(tut->IsTransitioning());
  EXPECT_TRUE(fade->transitionTo) << "the fade goes to black whatever the scene set";
  EXPECT_TRUE(Saved().tutorialCompleted) << "saved at once, before the fade";
  // The two waits bracket the fade: nothing may load after 0.3 s, and the next level must be
  // loaded by 0.7 s.
  Seconds(0.3);
  EXPECT_TRUE(loaded.empty());
  Seconds(0.4);
  EXPECT_THAT(loaded, ::testing::ElementsAre("g_jungle"));
}

// One setting of allowTapComplete and whether a request to advance should complete the line under
// it.
struct RevealCompleteCase {
  bool allowTapComplete;
  bool completes;
};

class TapComplete : public TutorialTest, public ::testing::WithParamInterface<RevealCompleteCase> {};

TEST_P(TapComplete, ARequestToAdvanceDuringARevealCompletesTheLineOnlyWhenAllowed) {
  tut->allowTapComplete = GetParam().allowTapComplete;
  // At 0.2 s a letter, "Hello there" takes about two seconds, so the reveal is certainly still
  // running after two frames.
  tut->letterTime = 0.2f;
  Open();
  Tutorial::TriggerTutorial();
  Frames(2);
  // Called directly because a tap would be dropped during the reveal and never reach this
  // decision.
  tut->ReturnToDialogue();
  EXPECT_EQ(tut->LineIndex(), 1) << "the line stays the same either way";
  EXPECT_EQ(tut->IsRevealing(), !GetParam().completes);
  EXPECT_EQ(line->text == "HELLO THERE", GetParam().completes);
  EXPECT_EQ(prompt->ActiveSelf(), GetParam().completes);
  EXPECT_EQ(Talking(), !GetParam().completes);
  // A tap is a gesture, and gestures wait for the reveal whatever the setting.
  tut->allowTapComplete = true;
  // Only the case that left the line unfinished still has a reveal in which to try a tap.
  if (!GetParam().completes) {
    tut->Tap();
    EXPECT_TRUE(tut->IsRevealing());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapComplete,
                         ::testing::Values(RevealCompleteCase{false, false}, RevealCompleteCase{true, true}));

// ---- hints --------------------------------------------------------------------------------------------

struct HintCase {
  // letter counts from zero, so with ten letters the last one is 9. appear is the fraction of the
  // line that has to be passed.
  int letter, letters;
  float appear;
  bool shown;
};

class HintTiming : public TutorialTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTiming, AHintShowsPastItsFractionOfTheLineOrWithItsLastLetter) {
  const HintCase& c = GetParam();
  // The comparison is strict: letter 5 of 10 is exactly 0.5 and keeps the hint hidden, while 6
  // shows it. A fraction of 1.0 could never be passed, so the last letter shows the hint
  // regardless.
  tut->CheckShowIndicator(c.letter, c.letters, c.appear, Ref<Entity>(tapHint));
  EXPECT_EQ(tapHint->ActiveSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintTiming,
                         ::testing::Values(HintCase{5, 10, 0.5f, false},  // exactly the fraction: not yet
                                           HintCase{6, 10, 0.5f, true},
                                           HintCase{8, 10, 1.0f, false},
                                           HintCase{9, 10, 1.0f, true},  // the last letter, whatever the fraction
                                           HintCase{0, 10, 0.0f, false},
                                           HintCase{1, 10, 0.0f, true}));

TEST_F(TutorialTest, TheLessonHintAppearsDuringItsLineAndGoesWithTheAnswer) {
  // "Swipe swipe" has eleven characters at 0.1 s each. The hint is due after about half a second,
  // well beyond the two frames that follow the tap.
  tut->swipeAppearanceDelay = 0.5f;
  tut->letterTime = 0.1f;
  tut->dialogue = {"Lead in", "Swipe swipe#doswipe", "After"};
  Open();
  Tutorial::TriggerTutorial();
  Reveal();
  tut->Tap();
  Frames(2);
  EXPECT_FALSE(swipeHint->ActiveSelf()) << "the first letters of the line";
  Reveal();
  EXPECT_TRUE(swipeHint->ActiveSelf());
  tut->LeftSwipe();
  EXPECT_FALSE(swipeHint->ActiveSelf());
}

TEST_F(TutorialTest, GestureHintsNameTheKeysUntilATouchScreenIsUsed) {
  Entity* e = Make("Hint");
  auto* label = e->AddComponent<UiText>();
  auto* hint = e->AddComponent<GestureHint>();
  hint->touchText = "TAP";
  hint->keyText = "SPACE";
  Input::SetTouchScreen(false);
  Frames();
  EXPECT_EQ(label->text, "SPACE");
  Input::SetTouchScreen(true);
  Frames();
  EXPECT_EQ(label->text, "TAP");
  // The touch setting is static and outlives this test's entities, so it is put back for the tests
  // that follow.
  Input::SetTouchScreen(false);
}

// ---- lessons ------------------------------------------------------------------------------------------

TEST_F(TutorialTest, TheTapLessonActsOnTheFirstTapOnlyAndReturnsAfterTapTime) {
  Open();
  Reach(TS::TAP);
  EXPECT_TRUE(Paused());
  tut->Tap();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(UiHidden());
  EXPECT_EQ(advances, 1);
  EXPECT_THAT(Steps(), ::testing::ElementsAre(1, 2));
  Frames(5);
  tut->Tap();
  EXPECT_EQ(advances, 1) << "later taps are not the tutorial's";
  EXPECT_EQ(tut->PlayerTapCount(), 1);
  // The wait runs from the first tap and the later tap must not restart it. Five frames and this
  // stretch end just short of tapTime, and the next 0.3 s cross it.
  Seconds(tut->tapTime - 0.2);
  EXPECT_FALSE(Paused());
  Seconds(0.3);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(UiShown());
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
}

struct MultiTapRow {
  int taps;        // taps so far
  int advances;    // charges the tutorial started
  bool closed;     // the lesson reported and its return pending
};

TEST_F(TutorialTest, TheMultiTapLessonTakesItsCountOfChargesAndOneTapMoreToClose) {
  Open();
  Reach(TS::MULTITAP);
  // Reach has already passed the tap lesson, which advanced the player once, so only the
  // difference counts.
  const int before = advances;
  // With a count of three, taps 1 to 3 each start a charge, the fourth starts none but reports
  // step 3 and begins the wait, and the fifth changes nothing. Until the close, the last reported
  // step is still 2, from the tap lesson.
  const MultiTapRow rows[] = {{1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 3, true}, {5, 3, true}};
  for (const MultiTapRow& r : rows) {
    tut->Tap();
    Frames(3);
    EXPECT_EQ(advances - before, r.advances) << "tap " << r.taps;
    EXPECT_EQ(tut->IsDelayPending(), r.closed) << "tap " << r.taps;
    EXPECT_EQ(tapHint->ActiveSelf(), !r.closed) << "tap " << r.taps;
    EXPECT_EQ(Steps().back(), r.closed ? 3 : 2) << "tap " << r.taps;
    EXPECT_FALSE(Paused()) << "tap " << r.taps;
  }
  EXPECT_EQ(tut->PlayerTapCount(), 5 - 1) << "the tap after the closing one is not counted";
  Seconds(tut->multiTapTime + 0.05);
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  EXPECT_TRUE(Paused());
}

TEST_F(TutorialTest, SwipingTwiceInTheSwipeLessonDodgesTwiceAndReturnsAfterTheSecond) {
  Open();
  Reach(TS::SWIPE);
  tut->RightSwipe();
  EXPECT_EQ(dodges, 1);
  Seconds(0.5);
  tut->LeftSwipe();
  EXPECT_EQ(dodges, 2);
  // By now swipeTime + 0.3 s have passed since the first swipe. Had its wait kept running, the
  // game would already be paused.
  Seconds(tut->swipeTime - 0.2);
  EXPECT_FALSE(Paused()) << "the second swipe started the wait again";
  Seconds(0.3);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
}

// The tutorial's own touch input hears the player while the game stands still; the player's does not.
TEST_F(TutorialTest, AGestureOnTheScreenAnswersTheLessonWhileTheGameIsPaused) {
  Open();
  Reach(TS::SWIPE);
  // A finger goes down and moves 100 units to the right at the same height. The swipe is
  // recognised from the movement alone, without the finger being lifted.
  Input::Push({1, TouchPhase::BEGAN, {270, 480}});
  Frames();
  Input::Push({1, TouchPhase::MOVED, {370, 480}});
  Frames();
  EXPECT_EQ(dodges, 1) << "one dodge: the tutorial's, not also the player's own";
  EXPECT_FALSE(Paused());
}

// A lesson state and the reason why its gestures must be ignored.
struct IgnoredCase {
  TS state;
  bool fading;  // the closing fade runs; otherwise the lesson's line is still being revealed
};

// GoogleTest finds this overload through the parameter's namespace and uses it to print a failing
// case by state name.
void PrintTo(const IgnoredCase& c, std::ostream* os) {
  *os << Tutorial::StateName(c.state) << (c.fading ? " fading" : " revealing");
}

class IgnoredGestures : public TutorialTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredGestures, NoGestureCountsDuringARevealOrTheClosingFade) {
  host->AddComponent<Transition>();
  tut->letterTime = 0.2f;
  Open();
  // The second argument decides how far the line gets: fading cases need it fully shown before
  // SceneEnd, and the others must stop while it is still coming out.
  Reach(GetParam().state, GetParam().fading);
  if (GetParam().fading) tut->SceneEnd();
  ASSERT_EQ(tut->IsRevealing(), !GetParam().fading);
  // Noted only now, because Reach itself uses gestures that change these values.
  const int index = tut->LineIndex();
  const bool paused = Paused();
  const int moves = advances + dodges;
  tut->Tap();
  tut->RightSwipe();
  tut->LeftSwipe();
  EXPECT_EQ(tut->LineIndex(), index);
  EXPECT_EQ(tut->State(), GetParam().state);
  // Zero even after Reach has tapped through earlier lessons: the count belongs to the current
  // lesson.
  EXPECT_EQ(tut->PlayerTapCount(), 0);
  EXPECT_EQ(Paused(), paused);
  EXPECT_EQ(advances + dodges, moves);
  EXPECT_FALSE(tut->IsDelayPending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredGestures,
    ::testing::Values(IgnoredCase{TS::DIALOGUE, false}, IgnoredCase{TS::SWIPE, false}, IgnoredCase{TS::TAP, false},
                      IgnoredCase{TS::MULTITAP, false}, IgnoredCase{TS::DIALOGUE, true}, IgnoredCase{TS::SWIPE, true},
                      IgnoredCase{TS::TAP, true}, IgnoredCase{TS::MULTITAP, true}));

TEST_F(TutorialTest, ThePickupLessonWaitsForAPickupAndBantersAboutWavesWonMeanwhile) {
  Open();
  Reach(TS::TAP);
  // Raised during the tap lesson, where it must not start the return to the conversation.
  gm->pickupEvent.Raise();
  EXPECT_FALSE(tut->IsDelayPending()) << "a pickup outside its lesson is nobody's business";
  Reach(TS::PICKUP);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(UiHidden());

  // Before any banter a tap is only the player's: it does not lift a pause it did not make.
  time->PauseGame();
  tut->Tap();
  EXPECT_TRUE(Paused());
  time->ResumeGame();

  const std::string before = line->text;
  // A wave won during the pickup lesson brings up a banter line after waveTime. The tap that
  // closes it resumes play but leaves the lesson open, because only a pickup answers it.
  gm->waveCompleteEvent.Raise();
  Seconds(tut->waveTime - 0.1);
  EXPECT_FALSE(Paused());
  Seconds(0.2);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(UiShown());
  EXPECT_TRUE(tut->IsBantering());
  tut->Tap();
  EXPECT_TRUE(Paused()) << "not during the banter's reveal";
  Reveal();
  EXPECT_EQ(line->text, "FIRST BANTER");
  tut->Tap();
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(UiHidden());
  EXPECT_EQ(tut->State(), TS::PICKUP);

  // The first pass shows the second and last banter line. The second pass has none left, so the
  // wave must neither pause the game nor open the box.
  for (int wave = 0; wave < 2; ++wave) {
    gm->waveCompleteEvent.Raise();
    Seconds(tut->waveTime + 0.1);
    Reveal();
    tut->Tap();
  }
  EXPECT_EQ(tut->BanterLine(), 2);
  EXPECT_FALSE(Paused()) << "once the banter has run out a won wave shows nothing";
  EXPECT_TRUE(UiHidden());
  EXPECT_NE(line->text, before);

  gm->pickupEvent.Raise();
  Seconds(tut->pickupTime + 0.05);
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  EXPECT_TRUE(Paused());
  Reveal();
  EXPECT_EQ(line->text, "GOT ONE");
}

TEST_F(TutorialTest, TheWaveLessonReturnsAfterTheWaveIsWon) {
  Open();
  Reach(TS::WAVE);
  EXPECT_FALSE(Paused());
  gm->waveCompleteEvent.Raise();
  Seconds(tut->waveTime - 0.1);
  EXPECT_EQ(tut->State(), TS::WAVE);
  Seconds(0.2);
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  Reveal();
  EXPECT_EQ(line->text, "WELL PLAYED");
}

// The pause menu resumes the game when it closes; under a line the tutorial is waiting on, it must not.
TEST_F(TutorialTest, AResumeFromElsewhereWhileALineWaitsLeavesTheGamePaused) {
  Open();
  Tutorial::TriggerTutorial();
  // The same pair of calls a pause menu would make: one pause on top of the tutorial's, then a
  // resume.
  time->PauseGame();
  time->ResumeGame();
  EXPECT_TRUE(Paused());
  Reach(TS::PICKUP);
  time->PauseGame();
  time->ResumeGame();
  EXPECT_FALSE(Paused()) << "in play the pause menu works as ever";
}

// ---- markers and the end of a lost level --------------------------------------------------------------

TEST_F(TutorialTest, MarkersGoOnlyOverTaggedThingsSeenOnScreen) {
  // With spriteOnChild the tag is on the parent and the sprite on its child. Such an animal must
  // be found too, at the position both share.
  auto animal = [](const std::string& name, Vec2 at, bool spriteOnChild) {
    Entity* e = Make(name, "Borvak");
    e->transform.SetPosition({at.x, at.y, 0});
    Entity* holder = spriteOnChild ? Make(name + "Body", "", e) : e;
    holder->AddComponent<SpriteRenderer>()->sprite = Square(name);
    return e;
  };
  animal("Near", {1, 3}, false);
  animal("Child", {-2, 5}, true);
  // Far above the camera's view, which is centred on the origin with an orthographic size of 10.
  animal("Far", {0, 40}, false);
  Make("Bare", "Borvak")->transform.SetPosition({2, 2, 0});  // nothing drawn
  tut->borvakScale = 3;
  tut->borvakOffset = {0, 0.5f};
  Open();

  std::vector<Vec2> seen;
  Tutorial::FindSpritesOnScreenWithTag("Borvak", seen);
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre(Vec2{1, 3}, Vec2{-2, 5}));

  Tutorial::TriggerTutorial();
  ASSERT_EQ(tut->ObjectIndicators().size(), 2u);
  for (const Ref<Entity>& m : tut->ObjectIndicators()) {
    EXPECT_TRUE(m->ActiveSelf());
    EXPECT_EQ(m->Parent(), Entity::Find("_Dynamic"));
    EXPECT_FLOAT_EQ(m->transform.LocalScale().x, 3);
  }
  // Near stands at y 3 and the offset is 0.5. The result is 3.5 and not 4.5, so the marker's scale
  // of 3 does not multiply the offset.
  EXPECT_FLOAT_EQ(tut->ObjectIndicators()[0]->transform.Position().y, 3.5f);
  Reveal();
  tut->Tap();
  Frames();
  EXPECT_TRUE(tut->ObjectIndicators().empty()) << "the next line clears them";
  EXPECT_EQ(Entity::Find("Marker(Clone)"), nullptr);
}

TEST_F(TutorialTest, LosingTheLevelDuringALessonClearsEveryHintAndMarkerAndStopsTheTalk) {
  Make("Herd", "Borvak")->AddComponent<SpriteRenderer>()->sprite = Square("herd");
  tut->dialogue = {"Look#showborvak", "Swipe then#doswipe", "After"};
  tut->letterTime = 0.05f;
  Open();
  Tutorial::TriggerTutorial();
  Reveal();
  ASSERT_EQ(tut->ObjectIndicators().size(), 1u);
  tut->Tap();
  Frames(3);
  // Switched on by hand, because no single moment of the conversation shows all of them and the
  // loss has to clear every one.
  timerHint->SetActive(true);
  waveHint->SetActive(true);
  swipeHint->SetActive(true);
  Entity* marker = nullptr;
  Tutorial::TriggerTutorial();  // paused: nothing happens
  ASSERT_TRUE(Talking());
  tut->RightSwipe();  // during the reveal: ignored
  EXPECT_TRUE(Paused());
  Reveal();
  tut->RightSwipe();
  ASSERT_TRUE(tut->IsDelayPending());
  // The earlier marker went with its line, so a new one is placed after the answer to give the
  // loss something to remove.
  tut->SpawnIndicatorsForTag("Borvak", 1, {0, 0});
  // A plain pointer, good only until the next frame: the marker is switched off at once when the
  // level is lost and freed afterwards. Its check therefore comes before the Frames call.
  marker = tut->ObjectIndicators().front().Get();
  time->ResumeGame();

  gm->PlayerDeadLevel(false);
  EXPECT_EQ(tut->State(), TS::END);
  EXPECT_TRUE(UiHidden());
  EXPECT_FALSE(prompt->ActiveSelf());
  for (Entity* hint : {timerHint, waveHint, tapHint, swipeHint}) EXPECT_FALSE(hint->ActiveSelf()) << hint->name;
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FALSE(Talking());
  EXPECT_FALSE(tut->IsDelayPending());
  Frames();
  EXPECT_EQ(Entity::Find("Marker(Clone)"), nullptr);
  // Waits past the return that the answered swipe had scheduled, which the loss must have
  // cancelled.
  Seconds(tut->swipeTime + 0.2);
  EXPECT_FALSE(Paused()) << "no return to the conversation after the loss";
  tut->AdvanceDialogue(true);
  EXPECT_TRUE(UiHidden());
}

// ---- the trigger --------------------------------------------------------------------------------------

TEST_F(TutorialTest, TheTriggerZoneFiresOnceForTheFirstAnimalHeadAndRemovesItself) {
  Entity* zone = Make("Zone");
  zone->transform.SetPosition({0, 2, 0});
  // The zone covers x -6 to 6 in a thin strip at y 2. The animals start at y 4, clear of it, and
  // enter when a test moves them down.
  zone->AddComponent<BoxCollider>()->size = {12, 0.3f};
  auto* trigger = zone->AddComponent<TutorialTrigger>();
  // The collider and the tag are on a child, while the kinematic body is on the parent that the
  // test moves.
  auto head = [](const std::string& name, const std::string& tag, float x) {
    Entity* animal = Make(name);
    animal->transform.SetPosition({x, 4, 0});
    animal->AddComponent<KinematicBody>();
    Entity* h = Make(name + "Head", tag, animal);
    h->AddComponent<BoxCollider>()->size = {0.9f, 0.5f};
    return animal;
  };
  Entity* body = head("Body", "BorvakBod", -2);
  Entity* first = head("First", "BorvakHed", 0);
  Entity* second = head("Second", "BorvakHed", 2);
  Open();
  body->transform.SetPosition({-2, 2, 0});
  Step();
  Frames();
  EXPECT_FALSE(trigger->Triggered()) << "only a head counts";
  EXPECT_EQ(tut->State(), TS::START);

  // Both heads enter in the same physics step. A second start would take another line, so a
  // LineIndex of 1 shows that the zone fired once.
  first->transform.SetPosition({0, 2, 0});
  second->transform.SetPosition({2, 2, 0});
  Step();
  EXPECT_EQ(tut->State(), TS::DIALOGUE);
  EXPECT_EQ(tut->LineIndex(), 1) << "one start for two heads";
  // The zone and its trigger are freed at the end of the step that fired it.
  EXPECT_EQ(Entity::Find("Zone"), nullptr);
}

// ---- the workshop's first visit -----------------------------------------------------------------------

class WorkshopFirstVisit : public scenes_test::StoryTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the save already holds the finished visit. If it does, the dialogue
// stays off and the hub stays visible, and the test ends early.
TEST_P(WorkshopFirstVisit, RunsOnlyUntilItHasBeenPlayedToItsEnd) {
  const bool alreadyPlayed = GetParam();
  stats->setWorkshopTutorialComplete(alreadyPlayed, false);
  Entity* dialogue = Make("Dialogue");
  // Starts inactive, so the test can see that the visit switches it on, and that it leaves it off
  // when there is nothing to play.
  dialogue->SetActive(false);
  dialogue->AddComponent<InputManager>();
  auto* runner = dialogue->AddComponent<DialogueRunner>();
  auto* sd = dialogue->AddComponent<ScriptDialogue>();
  sd->startAutomatically = false;
  auto* commands = dialogue->AddComponent<ScriptCommands>();
  commands->overrideEnding = true;
  Entity* mech = Make("Mech");
  auto* speaker = mech->AddComponent<ScriptParticipant>();
  speaker->names = {"Mech"};
  speaker->nameText = Make("MechName", "", mech)->AddComponent<UiText>();
  speaker->lineText = Make("MechLine", "", mech)->AddComponent<UiText>();
  Entity* guide = Make("Guide");
  guide->SetActive(false);
  Entity* hub = Make("Hub");

  Entity* e = Make("TutorialWorkshop");
  auto* tw = e->AddComponent<TutorialWorkshop>();
  // These fields are filled before the first frame runs below, where the visit decides whether to
  // play.
  tw->showElements = {guide};
  tw->hideElements = {hub};
  tw->scriptDialogue = sd;
  tw->scriptCommands = commands;
  auto script = std::make_shared<TextAsset>();
  script->name = "first_visit";
  script->file = "first_visit.txt";
  // The shortest script that plays: one node with one spoken line, then the end command that the
  // visit waits for.
  script->text = "== Start\nMech(0): Welcome in.\n>> end\n";
  tw->tutorialDialogue = {"first_visit", script};
  Frames(2);

  EXPECT_EQ(dialogue->ActiveSelf(), !alreadyPlayed) << "the dialogue entity is switched on for it";
  EXPECT_EQ(runner->IsDialogueRunning(), !alreadyPlayed);
  EXPECT_EQ(guide->ActiveSelf(), !alreadyPlayed);
  EXPECT_EQ(hub->ActiveSelf(), alreadyPlayed);
  if (alreadyPlayed) return;

  // Two taps, with postLineDelayTime between them, carry the single line to the end command.
  sd->TapFunction();
  Seconds(sd->postLineDelayTime + 0.05);
  sd->TapFunction();
  Frames(3);
  EXPECT_FALSE(runner->IsDialogueRunning());
  EXPECT_TRUE(runner->LoadedScripts().empty());
  EXPECT_FALSE(guide->ActiveSelf());
  EXPECT_TRUE(hub->ActiveSelf());
  EXPECT_TRUE(Saved().workshopTutorialCompleted);
  // Unsubscribed: another conversation of the hub that ends later leaves the hub as it is.
  hub->SetActive(false);
  // Raised by hand in place of a second conversation. If the visit were still listening, it would
  // show the hub again.
  commands->endReceived.Raise();
  EXPECT_FALSE(hub->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkshopFirstVisit, ::testing::Bool());

}  // namespace
}  // namespace borvak::dialogue_test
