/*
 * Lets tests run StatManager against real files in a scratch directory. A file is built by passing
 * FullRecord through Stamped and FileFor to Put, which must happen before MakeStats if the first
 * load is to find it. UntilIdle then steps frames until the disk work is over, and Read decodes
 * what is on disk for comparison.
 */
#pragma once
// A fresh world and an empty data directory per test, and helpers to write save files by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/registration.h"
#include "persistence/options_manager.h"
#include "persistence/save_data_codec.h"
#include "persistence/save_data_config.h"
#include "persistence/save_password.h"
#include "persistence/stat_manager.h"
#include "platform/data_dir.h"
#include "platform/entity.h"
#include "platform/save/file_io.h"
#include "platform/save/save_file.h"
#include "platform/world.h"
#include "platform/save/scratch_dir.h"

namespace borvak::persistence_test {

inline constexpr float FRAME = 1.0f / 60;

// A record with a distinct value in every member, reserved ones included.
inline SaveData FullRecord() {
  SaveData sd;
  sd.tutorialCompleted = true;
  sd.storyProgression = 7;
  sd.storyCompleted = true;
  sd.workshopTutorialCompleted = true;
  sd.costumeDialogueCompleted = true;
  sd.scrapCollected = 12345;
  sd.paintCollected = -17;
  sd.closeCalls = 31;
  sd.totalDodges = 402;
  sd.totalAdvances = 97;
  sd.borvaksDodged = 211;
  sd.rocksDodged = 45;
  sd.splattersDodged = 9;
  sd.totalTimePlayed = 1234.5f;
  sd.highScores = {100, 2000, 0, 40000, -5, 600000};
  sd.birdsScared = 3;
  sd.grassFluffed = 4;
  sd.crabsSpooked = 5;
  sd.frogsSpooked = 6;
  sd.fishSpooked = 8;
  // Bits 63, 1 and 0 are set, so a path that narrows the value to 32 bits loses the top one and
  // fails a comparison.
  sd.costumes = 0x8000000000000003ull;
  sd.decorations = 0x0123456789abcdefull;
  sd.vibrationEnabled = false;
  sd.musixVolume = 0.25f;
  sd.sfxVolume = 0.75f;
  sd.workshopSong = 2;
  sd.workshopDialogue = 11;
  sd.expandInt1 = -1;
  sd.expandInt2 = 2;
  sd.expandInt3 = 3;
  sd.expandFloat1 = 1.5f;
  sd.expandFloat2 = -2.5f;
  sd.expandFloat3 = 3.5f;
  sd.expandUlong = 0xfedcba9876543210ull;
  sd.expandUint = 0xf0000001u;
  // Flags 2 and 4 stay false, so neighbouring flags differ and a swapped pair shows up.
  sd.expandBool1 = true;
  sd.expandBool3 = true;
  sd.expandBool5 = true;
  return sd;
}

// Stamps the record the way a save does.
inline SaveData Stamped(SaveData sd) {
  // The version is set before the code is computed, so the code is taken from the record as it
  // will be stored. The parameter is a copy: the caller's record stays unstamped.
  sd.versionID = SaveDataConfig::CURRENT_VERSION;
  sd.validityCode = SaveDataConfig::ComputeValidationCode(sd);
  return sd;
}

// Encodes the record as given, without stamping it, so tests can also build files that must be
// refused. headerVersion belongs to the file's header and is separate from the record's versionID.
// The fixed salt keeps the bytes the same from run to run.
inline std::vector<uint8_t> FileFor(const SaveData& sd, int32_t headerVersion = 1,
                                    std::string_view password = SavePassword::FILE_SAVE_PASSWORD) {
  return BuildSaveFile(password, headerVersion, SaveDataCodec::Encode(sd), SaveSalt{1, 2, 3, 4, 5, 6, 7, 8}).bytes;
}

class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEverything();
    World::Reset();
    ASSERT_TRUE(_dir.Ok());
    DataDir::Set(_dir.Path().string());
    // Read and FileFor's default use this same constant, so files written by either side can be
    // read by the other.
    SavePassword::Set(std::string(SavePassword::FILE_SAVE_PASSWORD));
    // The events are static and World::Reset runs no disable hook, so old subscribers are dropped here.
    StatManager::loadingCompleted.Clear();
    StatManager::savingCompleted.Clear();
    // Subscribed after the Clear calls, which would otherwise drop these counters too.
    StatManager::loadingCompleted.Subscribe([this] { ++loads; });
    StatManager::savingCompleted.Subscribe([this] { ++saves; });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they are cleared before it is destroyed; otherwise a
    // later event would call into a dead object.
    World::Reset();
    StatManager::loadingCompleted.Clear();
    StatManager::savingCompleted.Clear();
  }

  std::filesystem::path Data() const { return _dir.Path() / "data.borvak"; }
  std::filesystem::path Backup() const { return _dir.Path() / "backup.borvak"; }
  std::filesystem::path Bad() const { return _dir.Path() / "data.borvak.bad"; }
  // A failed write marks the test as failed but returns only from this helper; the calling test
  // goes on.
  void Put(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(WriteWholeFile(p, bytes).ok); }
  std::vector<uint8_t> Bytes(const std::filesystem::path& p) { return ReadWholeFile(p).bytes; }
  SaveFileReadResult Read(const std::filesystem::path& p) {
    return SaveDataCodec::ReadFile(SavePassword::FILE_SAVE_PASSWORD, Bytes(p));
  }

  // Fields are set before the creation hook runs, as a scene sets them.
  StatManager* MakeStats(bool initialLoading = true, bool backupInstance = false) {
    Entity* e = World::Get().CreateEntity("Stats");
    e->SetActive(false);
    auto* s = e->AddComponent<StatManager>();
    s->isInitialLoading = initialLoading;
    s->isBackupInstance = backupInstance;
    e->SetActive(true);
    return s;
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(FRAME);
  }
  // Frames until the disk guard is free; false if it never is.
  static bool UntilIdle(StatManager* s, int limit = 2000) {
    // The guard is tested before each frame, so an idle manager costs none. The default limit of
    // 2000 frames is about 33 seconds of game time.
    for (int i = 0; i < limit; ++i) {
      if (!s->IsDiskBusy()) return true;
      Frames();
    }
    return false;
  }

  int loads = 0;
  int saves = 0;

 private:
  test::ScratchDir _dir;
};

}  // namespace borvak::persistence_test
