// The hub's objects as a player meets them: taps routed by collider, the switch overlays flip, the jukebox's
// order, Tobrin's hundredth tap, Mech's conversations in turn, the costume menu's introduction and the reset.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/anim/animator.h"
#include "scenes/enabler.h"
#include "workshop/costume_menu.h"
#include "workshop/jukebox_cycle.h"
#include "workshop/mech_tap.h"
#include "workshop/reset_progress.h"
#include "workshop/tobrin_tap.h"
#include "workshop/workshop_activator.h"
#include "workshop_fixture.h"

namespace borvak::workshop_test {
namespace {

// Counts its taps.
class Counter : public WorkshopComponent {
 public:
  void TapReceived() override { ++taps; }
  int taps = 0;
};

using WorkshopTaps = WorkshopTest;

TEST_F(WorkshopTaps, OnlyTheOwnerOfTheColliderFoundFirstReacts) {
  Open();
  // The colliders cover x from -3 to 1 and from -1 to 3. A tap at 0 lies in both, one at 2.5 in
  // the second alone.
  Counter* first = MakeObject<Counter>("Bench", {-1, 0}, {4, 2});
  Counter* second = MakeObject<Counter>("Jukebox", {1, 0}, {4, 2});
  Frames();
  TapWorld({0, 0});  // both colliders: the one created first is found
  EXPECT_EQ(first->taps, 1);
  EXPECT_EQ(second->taps, 0);
  TapWorld({2.5f, 0});
  EXPECT_EQ(second->taps, 1);
  TapWorld({0, 5});  // nothing there
  EXPECT_EQ(first->taps + second->taps, 2);
}

TEST_F(WorkshopTaps, AnOverlayThatSwitchesTheRoomOffBlocksEveryTapUntilItGoes) {
  Open();
  Counter* bench = MakeObject<Counter>("Bench", {0, 0});
  Entity* overlay = Make("Board");
  overlay->SetActive(false);
  // Set while the overlay is inactive: the activator passes the value to the static switch when it
  // is enabled, and turns the switch back on when it is disabled.
  overlay->AddComponent<WorkshopActivator>()->enableActive = false;
  Frames();
  overlay->SetActive(true);
  EXPECT_FALSE(WorkshopComponent::ComponentsActive);
  TapWorld({0, 0});
  bench->Tap();  // the interface's way in passes the same switch
  EXPECT_EQ(bench->taps, 0);
  overlay->SetActive(false);
  EXPECT_TRUE(WorkshopComponent::ComponentsActive);
  TapWorld({0, 0});
  bench->Tap();
  // One tap came through the finger and the collider, the other straight through Tap; both blocked
  // ones left no trace.
  EXPECT_EQ(bench->taps, 2);
}

// ---- the jukebox ----

class Jukebox : public WorkshopTest {
 protected:
  // The animator is added inside the setup, before the entity becomes active, so it is there when
  // the jukebox's creation hook runs.
  JukeboxCycle* MakeJukebox(std::vector<AssetRef<AudioClip>> songs) {
    return MakeObject<JukeboxCycle>("Jukebox", {0, 0}, {2, 2}, [&](JukeboxCycle& j) {
      j.GetEntity()->AddComponent<Animator>();
      j.jukeSongs = std::move(songs);
      j.jukeSongStopSound = Tone("stop_cue", 0.2);
    });
  }
};

TEST_F(Jukebox, ArrivalPlaysTheSavedSongAndEachLaterStartMovesOnAndWraps) {
  Open();
  StatManager* stats = MakeStats();
  stats->workshopSong(2);
  JukeboxCycle* j = MakeJukebox({Tone("song0", 60), Tone("song1", 60), Tone("song2", 60)});
  Frames();
  EXPECT_EQ(Music(), "song2");  // no step on arrival
  struct Step {
    const char* playing;  // "" stopped
    int saved;
  } steps[] = {{"", 2}, {"song2", 2}, {"", 2}, {"song0", 0}, {"", 0}, {"song1", 1}};
  // Taps alternate between stop and start. The first start repeats song 2, where the arrival left
  // off; the next steps from 2 past the end to 0, and the one after to 1. The saved index changes
  // at a start and stays as it is at a stop.
  for (const Step& s : steps) {
    j->Tap();
    Frames();
    EXPECT_EQ(Music(), s.playing);
    EXPECT_EQ(stats->workshopSong(), s.saved) << s.playing;
    // The first character of an empty string is the terminating zero, so a stopped step expects
    // speed 0 and a playing one speed 1.
    EXPECT_FLOAT_EQ(j->GetComponent<Animator>()->speed, *s.playing ? 1.0f : 0.0f);
  }
}

TEST_F(Jukebox, ASavedIndexOutsideTheListStartsAtTheFirstSong) {
  Open();
  // With two songs the valid indexes are 0 and 1, so 7 falls back to 0.
  MakeStats()->workshopSong(7);
  MakeJukebox({Tone("song0", 60), Tone("song1", 60)});
  Frames();
  EXPECT_EQ(Music(), "song0");
}

TEST_F(Jukebox, WithoutSongsItPlaysNothingWhateverIsTapped) {
  Open();
  MakeStats()->workshopSong(1);
  // With an empty list even index 0 is invalid, so neither the arrival nor a tap may reach for a
  // song.
  JukeboxCycle* j = MakeJukebox({});
  Frames();
  for (int i = 0; i < 3; ++i) j->Tap();
  EXPECT_EQ(Music(), "");
}

// ---- Tobrin ----

TEST_F(WorkshopTaps, TobrinsLookUnlocksOnExactlyTheHundredthTapAndIsSaved) {
  Open();
  StatManager* stats = MakeStats();
  TobrinTap* tobrin = MakeObject<TobrinTap>("Tobrin", {0, 0}, {2, 2}, [](TobrinTap& t) { t.tobrinSound = Tone("giggle", 0.05); });
  Frames();
  int sounds = 0;
  // Gives 1 however many effect players hold the clip, so the sum counts taps that were heard and
  // not players.
  auto giggles = [&] {
    for (const auto& p : sound->EffectPlayers())
      if (p && p->IsPlaying() && p->clip.Name() == "giggle") return 1;
    return 0;
  };
  for (int i = 1; i <= 99; ++i) {
    tobrin->Tap();
    sounds += giggles();
    Frames(4);  // the sound ends before the next tap
  }
  // Checked after 99 taps and again after the next, which pins the unlock to the hundredth.
  EXPECT_FALSE(stats->isCostumeUnlocked(Definitions::Costume::TOBRIN));
  EXPECT_EQ(sounds, 99);
  tobrin->Tap();
  EXPECT_TRUE(stats->isCostumeUnlocked(Definitions::Costume::TOBRIN));
  // Read before any further frame: UntilIdle runs frames, after which the save could already be
  // over.
  ASSERT_TRUE(stats->IsDiskBusy()) << "the unlock saves";
  ASSERT_TRUE(UntilIdle(stats));
  // The 101st tap is still counted and heard, but it starts no second save.
  tobrin->Tap();
  EXPECT_EQ(tobrin->tobrinTaps, 101);
  EXPECT_EQ(giggles(), 1);
  EXPECT_FALSE(stats->IsDiskBusy()) << "nothing more to unlock";
}

// ---- Mech, the costume menu and the reset: conversations of their own ----

class HubTalk : public WorkshopTest {
 protected:
  // The shield gets its activator while inactive, so building it leaves the room's taps on. They
  // go off when a conversation shows the shield and come back when its ending hides it.
  void SetUp() override {
    WorkshopTest::SetUp();
    mechSpeaker = MakeSpeaker({"Mech"});
    MakeSpeaker({"Ace"});
    commands->overrideEnding = true;
    hubButtons = Make("HubButtons");
    talkShield = Make("TalkShield");
    talkShield->SetActive(false);
    talkShield->AddComponent<WorkshopActivator>()->enableActive = false;
  }
  // The body goes under a Start heading, so a test writes only the lines, choices and commands
  // that follow it.
  static AssetRef<TextAsset> Script(const std::string& name, const std::string& body) {
    auto t = std::make_shared<TextAsset>();
    t->name = name;
    t->file = name + ".txt";
    t->text = "== Start\n" + body;
    return {name, t};
  }
  // A template because the talking objects share these field names. What is in showElements is
  // switched on for the conversation and what is in hideElements off; the ending reverses both.
  template <class T>
  void Lists(T& c) {
    c.scriptDialogue = sd;
    c.scriptCommands = commands;
    c.showElements = {talkShield};
    c.hideElements = {hubButtons};
  }
  // Taps through the lines until the conversation is over.
  void TalkToTheEnd() {
    // The limit of 40 lines lets a conversation that never ends fail the test instead of hanging
    // it. The two frames afterwards give the ending time to run.
    for (int i = 0; i < 40 && runner->IsDialogueRunning(); ++i) NextLine();
    Frames(2);
  }
  Speaker mechSpeaker;
  Entity* hubButtons = nullptr;
  Entity* talkShield = nullptr;
};

TEST_F(HubTalk, MechTalksThroughHisConversationsInTurnAndGivesTheRoomBack) {
  Open();
  StatManager* stats = MakeStats();
  stats->workshopDialogue(1);
  MechTap* mech = MakeObject<MechTap>("Mech", {0, 0}, {2, 2}, [&](MechTap& m) {
    Lists(m);
    m.mechDialogues = {Script("mech_a", "Mech(0): One.\n>> end\n"), Script("mech_b", "Mech(0): Two.\n>> end\n")};
  });
  Frames();
  struct Visit {
    const char* line;
    int nextSaved;
  } visits[] = {{"TWO.", 0}, {"ONE.", 1}, {"TWO.", 0}};
  // The saved index 1 picks the second conversation first. Each visit then stores the index of the
  // next one, wrapping at two: 1 to 0, 0 to 1, 1 to 0. The lines are compared in capitals, as the
  // label shows them.
  for (const Visit& v : visits) {
    TapWorld({0, 0});
    ASSERT_TRUE(runner->IsDialogueRunning());
    EXPECT_TRUE(talkShield->ActiveSelf());
    EXPECT_FALSE(hubButtons->ActiveSelf());
    TapWorld({0, 0});  // the room is switched off while he talks: no second start
    // Waits until the line has begun; the tap after it then shows the whole text, so the
    // comparison doesn't depend on how far the line had come.
    Seconds(sd->dialogueStartTime + 0.1);
    sd->TapFunction();  // completes the line
    Frames();
    EXPECT_EQ(mechSpeaker.line->text, v.line);
    TalkToTheEnd();
    EXPECT_FALSE(talkShield->ActiveSelf());
    EXPECT_TRUE(hubButtons->ActiveSelf());
    EXPECT_TRUE(WorkshopComponent::ComponentsActive);
    EXPECT_EQ(stats->workshopDialogue(), v.nextSaved) << v.line;
    EXPECT_EQ(mech->NextDialogue(), v.nextSaved);
  }
  EXPECT_FALSE(stats->IsDiskBusy()) << "the index waits for the next save";
}

TEST_F(HubTalk, ASavedMechIndexOutsideTheListStartsAtTheFirstConversation) {
  Open();
  // The list holds one conversation, so 0 is its only valid index.
  MakeStats()->workshopDialogue(9);
  MechTap* mech = MakeObject<MechTap>("Mech", {0, 0}, {2, 2}, [&](MechTap& m) {
    Lists(m);
    m.mechDialogues = {Script("mech_a", "Mech(0): One.\n>> end\n")};
  });
  Frames();
  EXPECT_EQ(mech->NextDialogue(), 0);
}

TEST_F(HubTalk, TheCostumeMenuPlaysItsIntroductionOnceThenOpensAtOnce) {
  Open();
  StatManager* stats = MakeStats();
  Entity* shop = Make("Shop");
  shop->SetActive(false);
  CostumeMenu* menu = MakeObject<CostumeMenu>("Wardrobe", {0, 0}, {2, 2}, [&](CostumeMenu& c) {
    Lists(c);
    c.costumeDialogue = Script("costume_intro", "Mech(0): The wardrobe.\n>> end\n");
    // The shop hangs on an Enabler beside the menu on the same entity; opening the menu is seen by
    // the shop becoming active.
    auto* e = c.GetEntity()->AddComponent<Enabler>();
    e->enableObjects = {shop};
  });
  Frames();
  TapWorld({0, 0});
  EXPECT_TRUE(runner->IsDialogueRunning());
  EXPECT_FALSE(shop->ActiveSelf()) << "the menu waits for the introduction's end";
  TalkToTheEnd();
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_TRUE(stats->costumeDialogueCompleted());
  // The file is read only when the service is idle, as the introduction's end sets off a save.
  ASSERT_TRUE(UntilIdle(stats));
  EXPECT_TRUE(OnDisk().costumeDialogueCompleted);
  shop->SetActive(false);
  // The completed flag is set by now, so the same tap that began the introduction opens the shop
  // without a conversation.
  menu->Tap();
  EXPECT_TRUE(shop->ActiveSelf());
  EXPECT_FALSE(runner->IsDialogueRunning());
}

// Mech's "end" is his: the reset object, whose lists share the hub's buttons, does nothing at it, and the
// reset's own conversation ends by its rules.
TEST_F(HubTalk, EachConversationsEndRunsOnlyItsOwnersEnding) {
  Open();
  StatManager* stats = MakeStats();
  stats->storyProgression(6);
  Entity* resetShown = Make("ResetShown");
  resetShown->SetActive(false);
  Entity* resetting = Make("Resetting");
  resetting->SetActive(false);
  // Both objects listen to the same dialogue and commands and both hide the hub's buttons. Only
  // the reset lists resetShown, which makes that entity the sign of whether the reset's ending
  // ran.
  MechTap* mech = MakeObject<MechTap>("Mech", {-3, 0}, {2, 2}, [&](MechTap& m) {
    Lists(m);
    m.mechDialogues = {Script("mech_a", "Mech(0): One.\n>> end\n")};
  });
  ResetProgress* reset = MakeObject<ResetProgress>("Garbage", {3, 0}, {2, 2}, [&](ResetProgress& r) {
    r.scriptDialogue = sd;
    r.scriptCommands = commands;
    r.showElements = {resetShown};
    r.hideElements = {hubButtons};
    r.resetElement = resetting;
    r.hideDuringReset = {hubButtons};
    r.resetDialogue = Script("reset", "Mech(0): Start over?\n* Yes\n    >> RESET_PROGRESS\n* No\n>> end\n");
  });
  Frames();
  resetShown->SetActive(true);  // would be hidden by the reset's ending
  mech->Tap();
  TalkToTheEnd();
  EXPECT_TRUE(resetShown->ActiveSelf());
  EXPECT_FALSE(reset->IsResetting());

  // The reset's conversation, answered "No": the room comes back and the story stays.
  resetShown->SetActive(false);
  reset->Tap();
  EXPECT_TRUE(resetShown->ActiveSelf());
  EXPECT_FALSE(hubButtons->ActiveSelf());
  // The first tap completes the line, the wait lets the pause after a line pass, and the second
  // tap moves on to the choice.
  sd->TapFunction();
  Seconds(0.3);
  sd->TapFunction();
  Frames(3);
  ASSERT_TRUE(sd->IsChoicePending());
  // Options count from 0, so 1 is "No", which skips the indented reset command and goes on to the
  // end.
  sd->SetOption(1);
  TalkToTheEnd();
  EXPECT_TRUE(hubButtons->ActiveSelf());
  EXPECT_FALSE(resetting->ActiveSelf());
  EXPECT_EQ(stats->storyProgression(), 6);
  EXPECT_FALSE(reset->IsReturningToMenu());
}

TEST_F(HubTalk, AResetThatRanResetsTheStoryOnlyAndLeavesForTheMenuAQuarterSecondLater) {
  Open();
  StatManager* stats = MakeStats();
  stats->storyProgression(6);
  stats->scrapCollected(4321);
  stats->paintCollected(12);
  stats->setIfHighScore("g_river", 900);
  stats->unlockCostume(Definitions::Costume::MECH, {}, false);
  stats->setCostumeDialogueComplete(true, true);
  // The disk work for the starting values has to finish first, so that the file read at the end is
  // the one the reset wrote.
  ASSERT_TRUE(UntilIdle(stats));
  Entity* resetting = Make("Resetting");
  resetting->SetActive(false);
  ResetProgress* reset = MakeObject<ResetProgress>("Garbage", {3, 0}, {2, 2}, [&](ResetProgress& r) {
    r.scriptDialogue = sd;
    r.scriptCommands = commands;
    r.hideElements = {hubButtons};
    r.resetElement = resetting;
    r.hideDuringReset = {hubButtons};
    r.resetDialogue = Script("reset", "Mech(0): Start over.\n>> RESET_PROGRESS\n>> end\n");
  });
  Frames();
  reset->Tap();
  sd->TapFunction();
  Seconds(sd->postLineDelayTime + 0.05);
  Time::SetTimeScale(0);  // the delay is real time
  sd->TapFunction();  // leaves the line: the script resets the story and ends
  // Stops at the first frame that shows the reset element, so the delay is measured from there.
  for (int i = 0; i < 10 && !resetting->ActiveSelf(); ++i) Frames();
  EXPECT_TRUE(reset->IsResetting());
  ASSERT_TRUE(resetting->ActiveSelf());
  EXPECT_FALSE(hubButtons->ActiveSelf());
  // 0.22 seconds is just short of the quarter second, and 0.05 more is just past it.
  Seconds(0.22);
  EXPECT_FALSE(reset->IsReturningToMenu());
  Seconds(0.05);
  EXPECT_TRUE(reset->IsReturningToMenu());
  // The time scale is static and outlives this test's objects, so it goes back to 1.
  Time::SetTimeScale(1);

  // Read without waiting for the disk: the reset's save must be in the file by the time the hub is
  // left for the menu.
  const SaveData onDisk = OnDisk();
  EXPECT_EQ(onDisk.storyProgression, 0);
  EXPECT_EQ(onDisk.scrapCollected, 4321);
  EXPECT_EQ(onDisk.paintCollected, 12);
  EXPECT_EQ(onDisk.highScores[1], 900);
  // Costumes are saved as a bit mask and Mech's is bit 1. Masking keeps the check apart from looks
  // unlocked by default.
  EXPECT_EQ(onDisk.costumes & (1ull << 1), 1ull << 1);
  EXPECT_TRUE(onDisk.costumeDialogueCompleted);
}

}  // namespace
}  // namespace borvak::workshop_test
