/*
 * Checks the option values, the vibration button and the score text, with and without a
 * StatManager in the world. Options are read through static calls that answer from an
 * OptionsManager component once one exists, and with "on" for vibration and footsteps before that.
 * Saved settings travel through StatManager's record: a finished load updates the service and the
 * label, and a click changes the record and starts a save. Tests therefore step frames until the
 * disk is idle before they look at a file.
 */
#include "persistence/legacy_score_writer.h"
#include "persistence/vibration_option.h"
#include "persistence_fixture.h"
#include "platform/ui/ui_text.h"

namespace borvak::persistence_test {
namespace {

using OptionsService = PersistenceTest;

TEST_F(OptionsService, WithoutTheServiceVibrationAndFootstepsCountAsOn) {
  EXPECT_TRUE(OptionsManager::vibrate());
  EXPECT_TRUE(OptionsManager::useAdvanceSFX());
  OptionsManager::ResetArcadeOptions();  // skipped quietly
  // Static reads follow the component as soon as it is added and set; no frame runs before the
  // check.
  auto* o = World::Get().CreateEntity("Options")->AddComponent<OptionsManager>();
  o->SetUseAdvanceSFX(false);
  EXPECT_FALSE(OptionsManager::useAdvanceSFX());
}

TEST_F(OptionsService, VibrationToggleSetsTheRecordAndSavesInTheBackground) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  World::Get().CreateEntity("Options")->AddComponent<OptionsManager>();
  Entity* button = World::Get().CreateEntity("Vibration");
  auto* label = button->AddComponent<UiText>();
  auto* option = button->AddComponent<VibrationOption>();
  option->vibrationText = label;
  Frames();
  EXPECT_EQ(label->text, "VIBRATION: ON");
  // The disk was idle after the first load, so the busy state checked below comes from this
  // click's save. Label, record and static value have changed by the time the click returns; the
  // file is read only after the save ends.
  option->VibrationClick();
  EXPECT_EQ(label->text, "VIBRATION: OFF");
  EXPECT_FALSE(s->sd.vibrationEnabled);
  EXPECT_FALSE(OptionsManager::vibrate());
  EXPECT_TRUE(s->IsDiskBusy());
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_FALSE(Read(Data()).sd.vibrationEnabled);
  option->VibrationClick();
  EXPECT_EQ(label->text, "VIBRATION: ON");
  EXPECT_TRUE(OptionsManager::vibrate());
}

TEST_F(OptionsService, ServiceAndButtonFollowEveryLoad) {
  SaveData saved = FullRecord();  // vibration off
  Put(Data(), FileFor(Stamped(saved)));
  World::Get().CreateEntity("Options")->AddComponent<OptionsManager>();
  Entity* button = World::Get().CreateEntity("Vibration");
  auto* label = button->AddComponent<UiText>();
  button->AddComponent<VibrationOption>()->vibrationText = label;
  // Created last, so the service and the button already exist and must pick up the saved value
  // when the load completes.
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_FALSE(OptionsManager::vibrate());
  EXPECT_EQ(label->text, "VIBRATION: OFF");
}

TEST_F(OptionsService, ArcadeChoicesAndTheirReset) {
  auto* o = World::Get().CreateEntity("Options")->AddComponent<OptionsManager>();
  World::Get().CreateEntity("Options2")->AddComponent<OptionsManager>();  // a duplicate goes
  Frames();
  EXPECT_EQ(World::Get().Find("Options2"), nullptr);
  AssetRef<AudioClip> clip("song", std::make_shared<AudioClip>());
  o->SetMusix(clip);
  AssetRef<AudioClip> picked;
  EXPECT_TRUE(o->ApplyMusixChange(picked));
  EXPECT_EQ(picked.Name(), "song");
  o->SetMusix({});  // off, but the last choice is kept
  EXPECT_FALSE(o->ApplyMusixChange(picked));
  EXPECT_EQ(picked.Name(), "song");
  // Switches the music back on, so that the reset below has something to clear.
  o->SetMusix(clip);
  o->applyCharacter = true;
  OptionsManager::ResetArcadeOptions();
  EXPECT_FALSE(o->applyCharacter);
  EXPECT_FALSE(o->applyMusix);
}

TEST_F(OptionsService, ScoreSummaryText) {
  Entity* board = World::Get().CreateEntity("Board");
  auto* label = board->AddComponent<UiText>();
  EXPECT_EQ(LegacyScoreWriter::BuildText(true), "No StatManager could be acquired");
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  // Kept inactive until textBox is set, because activating the board is what writes the text.
  board->SetActive(false);
  auto* writer = board->AddComponent<LegacyScoreWriter>();
  writer->textBox = label;
  board->SetActive(true);
  EXPECT_EQ(label->text, "ONLY DEFAULT VALUES ARE PRESENT\n");
  s->sd.storyProgression = 2;
  s->sd.scrapCollected = 350;
  s->sd.paintCollected = 4;
  s->sd.borvaksDodged = 12;
  s->sd.rocksDodged = 3;
  s->sd.totalTimePlayed = 61.5f;
  // "g_river" fills the River slot, while "Menu" matches no level and lands in the last one,
  // Unknown. Slots still at 0 get no line in the expected text.
  s->setIfHighScore("g_river", 900);
  s->setIfHighScore("Menu", 5);
  s->SerialSave(StatManager::DATA_FILE_NAME);
  EXPECT_EQ(LegacyScoreWriter::BuildText(false),
            "Story progress is 2\nTutorial not completed\nScrap collected: 350\nPaint collected: 4\n"
            "Borvaks dodged: 12\nRocks dodged: 3\nTime played: 61.5 s\nHigh Scores\n========\nRiver: 900\n"
            "Unknown: 5\n");
}

}  // namespace
}  // namespace borvak::persistence_test
