/*
 * Runs short dialogue scripts made of >> commands and checks what they do to sounds, pauses,
 * props, animation, markers and workshop characters. A test opens the dialogue, fills in the
 * fields of the command object and hands script text to Run, which plays it through the dialogue
 * runner; the checks then read the state of the scene. What a command changed stays in place for
 * the next Run in the same test, so the order of the Run calls matters. Delayed effects appear
 * only after the test moves time on with Seconds or Frames.
 */
#include "dialogue/script_commands.h"

#include <locale>

#include "dialogue_fixture.h"
#include "effects/effect_manager.h"
#include "persistence/stat_manager.h"
#include "platform/data_dir.h"
#include "platform/device.h"
#include "platform/anim/anim_controller_loader.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/save/scratch_dir.h"
#include "scenes/transition.h"
#include "workshop/workshop_character.h"

namespace borvak::dialogue_test {
namespace {

// Uses EXPECT because the fatal ASSERT form cannot be used in a function that returns a value; a
// bad JSON text is reported with the loader's own message and the test goes on.
AssetRef<AnimController> Controller(const std::string& json) {
  AnimLoadResult r = AnimControllerLoader::Parse(json, "test.json");
  EXPECT_TRUE(r.ok) << r.error;
  return {"test", r.controller};
}

class ScriptCommandsTest : public DialogueTest {
 protected:
  // Runs a script of commands (and no lines) to its end.
  void Run(const std::string& body) {
    // Tests call Run several times and each body goes under the same node name, Start, so the
    // previous script is cleared before the next is loaded.
    runner->Clear();
    Load("== Start\n" + body);
    Start();
    // Two frames are enough for commands that act at once; anything with a delay is still waiting
    // when Run returns.
    Frames(2);
  }
  // Gives an empty string when the music player is silent, even if a clip is still assigned to it.
  std::string Music() const { return sound->MusicPlayer()->IsPlaying() ? sound->MusicPlayer()->clip.Name() : ""; }
  // Lists the playing effects in player order, each followed by a space, with "(loop)" before the
  // space for a looping one. One effect gives "beep ", silence gives an empty string, and players
  // that are gone or idle are skipped.
  std::string Effects() const {
    std::string out;
    for (const auto& r : sound->EffectPlayers())
      if (const AudioSource* s = r.Get(); s && s->IsPlaying()) out += s->clip.Name() + (s->loop ? "(loop)" : "") + " ";
    return out;
  }
};

// ---- play ----

struct PlayCase {
  const char* arg;
  double startsAfter;  // seconds; 0: at once
};

class PlayDelay : public ScriptCommandsTest, public ::testing::WithParamInterface<PlayCase> {};

// The argument is cut at its commas: the first piece names the cue, the second is the delay and
// later pieces are ignored. So "beep,1,5" waits 1 second, not 1.5, while a zero, negative or
// unreadable delay means no wait.
TEST_P(PlayDelay, StartsAtOnceUnlessTheDelayIsAPositiveNumber) {
  Open();
  // The three flags of a cue are, in order: stop the other sounds first, loop, and play as music.
  commands->scriptClips = {{"beep", Tone("beep"), false, false, false}};
  Run(std::string(">> play ") + GetParam().arg + "\n");
  EXPECT_FALSE(runner->IsDialogueRunning()) << "the dialogue does not wait for the sound";
  if (GetParam().startsAfter == 0) {
    EXPECT_EQ(Effects(), "beep ");
    return;
  }
  // Looks just before and just after the due time: for 1.5 the effect must be silent at 1.4
  // seconds and playing by 1.55, not counting the two frames Run has used.
  Seconds(GetParam().startsAfter - 0.1);
  EXPECT_EQ(Effects(), "");
  Seconds(0.15);
  EXPECT_EQ(Effects(), "beep ");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayDelay,
                         ::testing::Values(PlayCase{"beep", 0}, PlayCase{"beep,0", 0}, PlayCase{"beep,-2", 0},
                                           PlayCase{"beep,abc", 0}, PlayCase{"beep,1,5", 1.0},
                                           PlayCase{"beep,1.5", 1.5}, PlayCase{"beep,0.5,extra", 0.5}));

// A language whose numbers write the decimal point as ','.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(ScriptCommandsTest, PlayReadsItsDelayWithAPointWhateverTheLanguage) {
  // The locale object owns the new facet and frees it. A stream that followed this locale would
  // read "1.5" as 1 and stop at the point, so the sound would already be playing at the 1.3 second
  // check below.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  Open();
  commands->scriptClips = {{"beep", Tone("beep"), false, false, false}};
  Run(">> play beep,1.5\n");
  Seconds(1.3);
  EXPECT_EQ(Effects(), "");
  Seconds(0.3);
  EXPECT_EQ(Effects(), "beep ");
  // The global locale belongs to the whole process, so the old one is put back for the tests that
  // follow.
  std::locale::global(before);
}

TEST_F(ScriptCommandsTest, PlayTakesTheLastCueOfItsNameAndPlaysMusicOrASilencingEffect) {
  Open();
  // Two entries share the name "cue" and a third differs only in case. "second" must win over
  // "first" because it comes later, and over "other case" because names match exactly.
  commands->scriptClips = {{"cue", Tone("first"), false, false, false},
                           {"theme", Tone("theme"), false, false, true},
                           {"cue", Tone("second"), true, true, false},
                           {"Cue", Tone("other case"), false, false, false}};
  Run(">> play theme\n");
  EXPECT_EQ(Music(), "theme");
  EXPECT_TRUE(sound->MusicPlayer()->loop) << "music loops whatever the cue says";
  // Gives the silencing cue an effect to stop as well as the music; "chatter" must be missing from
  // the list afterwards.
  sound->PlaySingleClip(Tone("chatter"), true, false);
  Run(">> play cue\n");
  // The later "cue" stops everything first and loops as an effect.
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(Effects(), "second(loop) ");
  // An unknown cue name starts nothing and leaves the playing sounds as they are.
  Run(">> play nothing_called_so\n");
  EXPECT_EQ(Effects(), "second(loop) ");
}

TEST_F(ScriptCommandsTest, ADelayedSilencingCueStopsTheOtherSoundsWhenItStarts) {
  Open();
  commands->scriptClips = {{"hush", Tone("hush"), true, false, false}};
  sound->PlayMusic(Tone("song", 10));
  // The silencing belongs to the start of the sound, not to the reading of the command: the song
  // is still heard at 0.5 seconds and gone by 1.1.
  Run(">> play hush,1\n");
  Seconds(0.5);
  EXPECT_EQ(Music(), "song");
  Seconds(0.6);
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(Effects(), "hush ");
}

// ---- delay ----

struct DelayCase {
  const char* arg;
  double holds;  // seconds the next line waits
};

class DialogueDelay : public ScriptCommandsTest, public ::testing::WithParamInterface<DelayCase> {};

// The whole argument is read as one number here, so "1,5" is unreadable and holds nothing, whereas
// play would cut it at the comma and wait 1 second.
TEST_P(DialogueDelay, HoldsTheNextLineAndABadValueCountsAsNone) {
  Speaker ace = MakeSpeaker({"Ace"});
  Open();
  Run(std::string(">> delay ") + GetParam().arg + "\nAce(0): later\n");
  if (GetParam().holds > 0) {
    Seconds(GetParam().holds - 0.1);
    EXPECT_FALSE(ace.box->ActiveSelf());
    EXPECT_TRUE(sd->IsDialoguePaused());
  }
  // For a delay of 1 the box is hidden at 0.9 seconds and up by 1.05. With no delay these 0.15
  // seconds are all the line gets to appear.
  Seconds(0.15);
  EXPECT_TRUE(ace.box->ActiveSelf());
  EXPECT_FALSE(sd->IsDialoguePaused());
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogueDelay,
                         ::testing::Values(DelayCase{"1", 1.0}, DelayCase{"0.5", 0.5}, DelayCase{"abc", 0},
                                           DelayCase{"-3", 0}, DelayCase{"1,5", 0}));

TEST_F(ScriptCommandsTest, DisablingTheCommandsLiftsTheirPause) {
  Speaker ace = MakeSpeaker({"Ace"});
  Open();
  // The delay is far longer than the two frames that follow, so only disabling the commands can
  // explain the line showing up.
  Run(">> delay 100\nAce(0): later\n");
  ASSERT_TRUE(sd->IsDialoguePaused());
  commands->SetEnabled(false);
  Frames(2);
  EXPECT_FALSE(sd->IsDialoguePaused());
  EXPECT_TRUE(ace.box->ActiveSelf());
}

// ---- end and failures ----

TEST_F(ScriptCommandsTest, EndWithTheEndingTakenOverRaisesEndReceivedAndLeavesTheStoryAlone) {
  Open();
  int ended = 0;
  commands->endReceived.Subscribe([&] { ++ended; });
  // With this set, >> end raises endReceived, and the counter shows that it does so exactly once.
  commands->overrideEnding = true;
  Run(">> end\n");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(sd->IsDialogueRunning());
  // A dialogue that cannot start ends the same way: the player is never left waiting.
  ::testing::internal::CaptureStderr();
  runner->StartDialogue("NoSuchNode");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ended, 2);
  EXPECT_NE(log.find("NoSuchNode"), std::string::npos) << log;
}

TEST_F(ScriptCommandsTest, ResetProgressResetsTheSavedStoryAndTellsItsSubscribers) {
  // A save of its own: another test's (or the player's) would start the story elsewhere.
  const test::ScratchDir dir;
  const std::string previous = DataDir::Path();
  // The data directory is switched before the StatManager is created, so that its first load
  // already looks in the empty scratch directory.
  DataDir::Set(dir.Path().string());
  Entity* e = Make("Stats");
  StatManager* stats = e->AddComponent<StatManager>();
  // Waits for the stat manager to finish with the disk; the limit of 100 frames keeps a stuck load
  // from hanging the test.
  for (int i = 0; i < 100 && stats->IsDiskBusy(); ++i) Frames();
  stats->incrementStoryProgress(false);
  // Progress has to be at 1 first, or the 0 expected after the reset would prove nothing.
  ASSERT_EQ(stats->storyProgression(), 1);
  Open();
  int told = 0;
  commands->progressReset.Subscribe([&] { ++told; });
  // Both spellings run, but the subscriber is told once, so only the upper-case name is a command.
  Run(">> RESET_PROGRESS\n>> reset_progress\n");
  EXPECT_EQ(stats->storyProgression(), 0);
  EXPECT_EQ(told, 1) << "command names are exact";
  DataDir::Set(previous);
}

TEST_F(ScriptCommandsTest, EffectWordsAreExactAndReachTheEffectServiceWhereThereIsOne) {
  // The vibration log is shared by the whole process, so entries left by earlier tests are cleared
  // before anything is counted.
  Device::Reset();
  Open();
  Run(">> effect vibrate\n>> effect glitch\n>> effect none\n");  // no service, no glitch: nothing to do
  EXPECT_TRUE(Device::VibrationLog().empty());

  Make("Effects")->AddComponent<EffectManager>();
  // Of these four lines only the first and the last vibrate: "Vibrate" has the wrong case and
  // "rumble" is no known word. The log must therefore hold exactly two entries, in script order.
  Run(">> effect vibrate\n>> effect Vibrate\n>> effect rumble\n>> RESET_PROGRESS\n");
  std::vector<int> lengths;
  for (const VibrationRecord& r : Device::VibrationLog()) lengths.push_back(r.milliseconds);
  EXPECT_EQ(lengths, (std::vector<int>{EffectManager::STRONG_VIBRATION_MS, -1}))
      << "a quarter-second buzz for \"vibrate\", the device's default for the reset";
}

// ---- props, the alien, the flash ----

TEST_F(ScriptCommandsTest, CarsBedAndHideFollowTheirCaseRules) {
  Entity* good = Make("GoodCar");
  Entity* bad = Make("BadCar");
  // The bed is not assigned to any field of the commands below, unlike the cars and the crate; the
  // command has to find it in the scene.
  Entity* bed = Make("Bed");
  Entity* crate = Make("Crate");
  Open();
  commands->goodCar = good;
  commands->badCar = bad;
  commands->goodAudio = Tone("purr");
  commands->badAudio = Tone("sputter");
  commands->objectsToHide = {crate};
  // The words of car and bed ignore case. Choosing one car shows it, hides the other and plays the
  // clip of the chosen one.
  Run(">> car GOOD\n");
  EXPECT_TRUE(good->ActiveSelf());
  EXPECT_FALSE(bad->ActiveSelf());
  EXPECT_EQ(Effects(), "purr ");
  Run(">> car Bad\n>> bed HIDE\n");
  EXPECT_FALSE(good->ActiveSelf());
  EXPECT_TRUE(bad->ActiveSelf());
  EXPECT_FALSE(bed->ActiveSelf());
  // "All" and "Car" are wrong in case only, yet nothing may vanish, because hide compares its
  // words exactly.
  Run(">> bed show\n>> hide All\n>> hide Car\n");
  EXPECT_TRUE(bed->ActiveSelf());
  EXPECT_TRUE(bad->ActiveSelf()) << "the words of hide are exact";
  EXPECT_TRUE(crate->ActiveSelf());
  Run(">> car Hide\n");
  EXPECT_FALSE(bad->ActiveSelf());
  // The car is shown again so that "hide all" has both a car and a listed object to hide.
  bad->SetActive(true);
  Run(">> hide all\n");
  EXPECT_FALSE(bad->ActiveSelf());
  EXPECT_FALSE(crate->ActiveSelf());
  Run(">> hide bed\n");
  EXPECT_FALSE(bed->ActiveSelf());
}

TEST_F(ScriptCommandsTest, TheAlienFreaksOutCalmsDownAndShowsByTheWordsItsArgumentHolds) {
  Entity* alien = Make("Alien");
  alien->SetActive(false);
  auto* anim = alien->AddComponent<Animator>();
  Open();
  commands->alien = alien;
  commands->targetAnimator = anim;
  // The controller defines no transitions, so the AlienMad state checked below cannot be reached
  // by setting the bool alone.
  anim->SetController(Controller(R"({"parameters": [{"name": "alienMad", "type": "bool"}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "AlienMad", "loop": true}]}]})"));
  // The argument is searched for words, whatever their case, and need not equal one: "showhide"
  // holds two and "unchill" holds "chill". When several fit, the order of the tests decides, with
  // showing and freaking out both ahead of hiding.
  Run(">> alien showhide\n");
  EXPECT_TRUE(alien->ActiveSelf()) << "'show' is tested first";
  Frames(1);
  Run(">> alien FREAKOUT\n");
  EXPECT_TRUE(anim->GetBool("alienMad"));
  EXPECT_TRUE(anim->IsInState("AlienMad"));
  Run(">> alien unchill\n");
  EXPECT_FALSE(anim->GetBool("alienMad"));
  Run(">> alien freekhide\n");
  EXPECT_TRUE(anim->GetBool("alienMad")) << "freaking out wins over hiding";
  EXPECT_TRUE(alien->ActiveSelf());
  Run(">> alien Hide\n");
  EXPECT_FALSE(alien->ActiveSelf());
}

TEST_F(ScriptCommandsTest, TheWhiteFlashFadesInAndThenVanishesAtOnce) {
  auto* flash = dialogue->AddComponent<Transition>();
  flash->speed = 4;
  Open();
  Run(">> whiteflash\n");
  EXPECT_TRUE(flash->IsTransitioning());
  for (int i = 0; i < 30; ++i) flash->Advance(FRAME);
  EXPECT_FALSE(flash->IsTransitioning());
  // A handler left subscribed here would run again at the end of any later fade of the same
  // Transition.
  EXPECT_TRUE(flash->transitionComplete.Empty()) << "the command lets go of the fade";
}

// ---- indicate ----

TEST_F(ScriptCommandsTest, MarkersGoOverNamedWorkshopObjectsAndComeOffTogether) {
  Make("Scrap")->transform.SetPosition({2, 3, 0});
  Open();
  commands->objectIndicator = Template("marker", {{"name", "Marker"}});
  ::testing::internal::CaptureStderr();
  Run(">> indicate scrap\n>> indicate SCRAP\n>> indicate paint\n>> indicate paint\n>> indicate elsewhere\n");
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Stops the test on a wrong count, since the next line reads the second marker.
  ASSERT_EQ(commands->Indicators().size(), 2u);
  const Vec3 at = commands->Indicators()[1]->transform.Position();
  EXPECT_FLOAT_EQ(at.x, 2);
  EXPECT_FLOAT_EQ(at.y, 3);
  // No entity named Paint: skipped and noted, once for each line that asks.
  EXPECT_NE(log.find("talk:4: nothing to point at"), std::string::npos) << log;
  EXPECT_NE(log.find("talk:5: nothing to point at"), std::string::npos) << log;
  Run(">> indicate Nothing\n");
  EXPECT_TRUE(commands->Indicators().empty());
  // The list is empty at once, but the marker entities are looked for only after a frame has
  // passed.
  Frames(1);
  EXPECT_EQ(World::Get().Find("marker(Clone)"), nullptr);
}

// ---- workshop ----

class WorkshopCommandTest : public ScriptCommandsTest {
 protected:
  // Names and characters are parallel lists, and so are destinations and locations: an entry is
  // found by name and its index used in the other list. "bench" is thus (1, 0) and "door" is (-1,
  // 1), and both lists of a pair must keep the same order and length.
  void SetUp() override {
    ScriptCommandsTest::SetUp();
    Entity* e = Make("Mech");
    e->AddComponent<SpriteRenderer>();
    auto* anim = e->AddComponent<Animator>();
    anim->SetController(Controller(R"({"layers": [{"states": [{"name": "Idle", "loop": true},
        {"name": "Walk", "loop": true}, {"name": "Talk", "loop": true}]}]})"));
    mech = e->AddComponent<WorkshopCharacter>();
    mech->moveSpeed = 10;
    Open();
    commands->workshopCharacterNames = {"Mech"};
    commands->workshopCharacters = {mech};
    commands->workshopDestinations = {"bench", "door"};
    commands->workshopDestinationLocations = {{1, 0}, {-1, 1}};
  }
  // Hiding switches off the sprite renderer, so this reads the renderer and not whether the entity
  // is active.
  bool Visible() const { return mech->GetComponent<SpriteRenderer>()->Enabled(); }
  std::string_view State() const { return mech->GetComponent<Animator>()->CurrentStateName(); }
  WorkshopCharacter* mech = nullptr;
};

TEST_F(WorkshopCommandTest, VerbsNeedTheirPiecesAndNamesMatchExactly) {
  // Each line lacks something: a verb, a state name, the right case of the character's name, a
  // known destination. The character must stay visible, idle and where it was.
  Run(">> workshop Mech\n>> workshop Mech,animate\n>> workshop mech,hide\n>> workshop Mech,move,nowhere\n");
  EXPECT_TRUE(Visible());
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(mech->GetTransform().Position().x, 0);
  Run(">> workshop Mech,animate,Talk\n>> workshop Mech,place,door\n>> workshop Mech,hide\n");
  EXPECT_EQ(State(), "Talk");
  EXPECT_FLOAT_EQ(mech->GetTransform().Position().y, 1);
  EXPECT_FALSE(Visible());
  // The piece after the destination is the state to play on arrival, here Walk.
  Run(">> workshop Mech,show\n>> workshop Mech,move,bench,Walk\n");
  EXPECT_TRUE(Visible());
  Seconds(0.5);
  EXPECT_NEAR(mech->GetTransform().Position().x, 1, 0.1);
  EXPECT_EQ(State(), "Walk") << "the arrival state";
}

TEST_F(WorkshopCommandTest, ADelayedCommandRunsThroughTheSameHandlerLater) {
  // After the wait the rest of the argument is handled like a fresh command, so delays add up: the
  // nested one fires at 1 + 1 = 2 seconds, together with the hide. At about 1.8 seconds neither
  // has happened, and by 2.2 both have.
  Run(">> workshop delay,2,Mech,hide\n>> workshop delay,1,delay,1,Mech,animate,Talk\n>> workshop delay,x,Mech,place,bench\n");
  Frames(1);
  // A delay that does not parse counts as none.
  EXPECT_FLOAT_EQ(mech->GetTransform().Position().x, 1);
  Seconds(1.8);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(State(), "Idle");
  Seconds(0.4);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(State(), "Talk") << "a nested delay waits again";
  // A delayed move without an arrival state ends in an empty piece, which names no state.
  mech->SetAnimation("Walk");
  Run(">> workshop delay,0.1,Mech,move,door\n");
  Seconds(1);
  EXPECT_NEAR(mech->GetTransform().Position().y, 1, 0.1);
  EXPECT_EQ(State(), "Walk");
}

}  // namespace
}  // namespace borvak::dialogue_test
