#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <random>
#include <thread>

#include "persistence_fixture.h"
#include "platform/save/atomic_file_writer.h"
#include "platform/time.h"

namespace borvak::persistence_test {
namespace {

using StatDisk = PersistenceTest;

TEST_F(StatDisk, FullRecordRoundTripsThroughBothSaveAndLoadPaths) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->sd = FullRecord();
  s->costumes.initialize(FullRecord().costumes);
  s->decorations.initialize(FullRecord().decorations);

  s->SerialSave(StatManager::DATA_FILE_NAME);
  const SaveData saved = s->sd;
  EXPECT_EQ(saved, Stamped(FullRecord()));
  s->sd = SaveData{};
  EXPECT_TRUE(s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME));
  EXPECT_EQ(s->sd, saved);

  s->Save(StatManager::DATA_FILE_NAME);
  ASSERT_TRUE(UntilIdle(s));
  s->sd = SaveData{};
  const int before = loads;
  s->PopulateFromSaved(StatManager::DATA_FILE_NAME, false);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd, saved);
  EXPECT_EQ(loads, before + 1);
  EXPECT_EQ(s->costumes.getValue(), saved.costumes);  // the working bit set follows the record
}

TEST_F(StatDisk, TwoSavesOfOneRecordDifferButHaveOneLengthAndReadBackEqual) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->sd = FullRecord();
  s->costumes.initialize(s->sd.costumes);
  s->decorations.initialize(s->sd.decorations);
  s->SerialSave(StatManager::DATA_FILE_NAME);
  const auto first = Bytes(Data());
  s->SerialSave(StatManager::DATA_FILE_NAME);
  const auto second = Bytes(Data());
  EXPECT_NE(first, second);
  ASSERT_EQ(first.size(), second.size());
  // The body is the stream rounded up to whole blocks.
  const std::size_t stream = SaveDataCodec::Encode(s->sd).size();
  EXPECT_EQ(first.size() - SAVE_HEADER_LENGTH, Cfb128PaddedLength(stream));
  EXPECT_EQ((first.size() - SAVE_HEADER_LENGTH) % 16, 0u);
  const auto a = SaveDataCodec::ReadFile(SavePassword::Get(), first);
  const auto b = SaveDataCodec::ReadFile(SavePassword::Get(), second);
  ASSERT_EQ(a.result, SaveLoadResult::VALID) << a.error;
  ASSERT_EQ(b.result, SaveLoadResult::VALID) << b.error;
  EXPECT_EQ(a.sd, b.sd);
  EXPECT_EQ(a.sd, s->sd);
}

TEST_F(StatDisk, RejectedHeaderVersionGivesDefaultsWithoutAnEvent) {
  Put(Data(), FileFor(Stamped(FullRecord()), 2));
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd, SaveData{});
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(s->isInitialLoading);
  EXPECT_FALSE(s->isFirstGame);
}

TEST_F(StatDisk, RecordsFailingTheirChecksFallBackToDefaultsWithOneEvent) {
  SaveData version0 = FullRecord();
  SaveData version2 = Stamped(FullRecord());
  version2.versionID = 2;
  version2.validityCode = SaveDataConfig::ComputeValidationCode(version2);
  SaveData wrongCode = Stamped(FullRecord());
  wrongCode.validityCode ^= 0x40;
  const std::pair<const char*, SaveData> cases[] = {
      {"record version 0", version0}, {"record version differs from the header", version2}, {"validity code", wrongCode}};
  for (const auto& [what, record] : cases) {
    World::Reset();
    loads = 0;
    Put(Data(), FileFor(record));
    StatManager* s = MakeStats();
    ASSERT_TRUE(UntilIdle(s)) << what;
    SaveData expected;
    EXPECT_EQ(s->sd, expected) << what;
    EXPECT_EQ(loads, 1) << what;
    EXPECT_TRUE(s->isCostumeUnlocked(Definitions::Costume::ACE)) << what;
    EXPECT_FALSE(s->isCostumeUnlocked(Definitions::Costume::MECH)) << what;
    EXPECT_FALSE(s->isInitialLoading) << what;
    EXPECT_FALSE(s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME)) << what;
  }
}

// Whatever the bytes, a load ends, releases the guard and raises one event. Damage the checks cannot see
// (a flipped bit in a reserved member) may still read as valid; anything else leaves the default record.
TEST_F(StatDisk, DamagedFilesNeverCrashAndEndAsAnInvalidRecord) {
  const auto good = FileFor(Stamped(FullRecord()));
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    bool mustFail;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, true});
  for (std::size_t n : {std::size_t{5}, SAVE_HEADER_LENGTH, SAVE_HEADER_LENGTH + 16, good.size() - 16, good.size() - 1})
    cases.push_back({"truncated to " + std::to_string(n), std::vector<uint8_t>(good.begin(), good.begin() + long(n)), true});
  auto longer = good;
  longer.resize(StatManager::MAXIMUM_FILE_BYTES + 1, 0x5a);
  cases.push_back({"oversized", longer, true});
  for (std::size_t at = SAVE_HEADER_LENGTH; at < good.size(); at += 37) {
    auto flipped = good;
    flipped[at] ^= uint8_t(1u << (at % 8));
    cases.push_back({"bit flipped at " + std::to_string(at), flipped, false});
  }
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  int defaults = 0;
  for (const Case& c : cases) {
    Put(Data(), c.bytes);
    for (bool serial : {false, true}) {
      s->sd = FullRecord();
      const int before = loads;
      bool valid = false;
      if (serial) {
        valid = s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME);
      } else {
        s->PopulateFromSaved(StatManager::DATA_FILE_NAME, false);
        ASSERT_TRUE(UntilIdle(s)) << c.what;
      }
      EXPECT_EQ(loads, before + 1) << c.what;
      if (c.mustFail || s->sd == SaveData{}) {
        EXPECT_EQ(s->sd, SaveData{}) << c.what;
        EXPECT_FALSE(valid) << c.what;
        ++defaults;
      } else {
        EXPECT_EQ(SaveDataCodec::CheckRecord(s->sd, 1), "") << c.what;
      }
    }
  }
  EXPECT_GT(defaults, static_cast<int>(cases.size()));  // most damage is caught
}

TEST_F(StatDisk, FirstLoadTellsAFirstGameFromAMissingDataFile) {
  StatManager* fresh = MakeStats();
  ASSERT_TRUE(UntilIdle(fresh));
  EXPECT_TRUE(fresh->isFirstGame);
  EXPECT_FALSE(fresh->isInitialLoading);
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(std::filesystem::exists(Data()));  // nothing is written

  World::Reset();
  Put(Backup(), FileFor(Stamped(FullRecord())));
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_FALSE(s->isFirstGame);
}

// A background save writes one piece of at most 256 bytes of plaintext a frame, into a temporary file
// that replaces the data file only when complete.
TEST_F(StatDisk, BackgroundSaveWritesOnePieceAFrameAndReplacesTheFileWhole) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->sd = FullRecord();
  s->SerialSave(StatManager::DATA_FILE_NAME);
  const auto old = Bytes(Data());
  s->sd.scrapCollected = 1;
  s->Save(StatManager::DATA_FILE_NAME);
  const auto temp = AtomicFileWriter::TempPathFor(Data());
  std::uintmax_t last = 0;
  int frames = 0;
  while (s->IsDiskBusy() && frames < 100) {
    Frames();
    ++frames;
    if (std::filesystem::exists(temp)) {
      const auto size = std::filesystem::file_size(temp);
      EXPECT_LE(size - last, std::uintmax_t{StatManager::WRITE_CHUNK_SIZE_BYTES} + (last == 0 ? SAVE_HEADER_LENGTH : 0));
      last = size;
    }
    if (s->IsDiskBusy()) {
      EXPECT_EQ(Bytes(Data()), old) << "frame " << frames;
    }
  }
  const std::size_t pieces = (SaveDataCodec::Encode(s->sd).size() + 255) / 256;
  // The salt is drawn within Save(); then a frame for the stream, one a piece, one to close.
  EXPECT_EQ(frames, static_cast<int>(pieces) + 2);
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(Read(Data()).sd.scrapCollected, 1);
  EXPECT_EQ(saves, 2);
}

TEST_F(StatDisk, BackgroundLoadDecryptsAtMostOnePieceAFrame) {
  Put(Data(), FileFor(Stamped(FullRecord())));
  StatManager* s = MakeStats();
  int frames = 0;
  while (s->IsDiskBusy() && frames < 200) {
    Frames();
    ++frames;
  }
  const std::size_t body = Bytes(Data()).size() - SAVE_HEADER_LENGTH;
  EXPECT_GE(frames, static_cast<int>(body / StatManager::READ_CHUNK_SIZE_BYTES));
  EXPECT_EQ(s->sd, Stamped(FullRecord()));
}

TEST_F(StatDisk, TwoSavesInOneFrameWriteOneAfterTheOther) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  std::vector<std::uint64_t> finished;
  StatManager::savingCompleted.Subscribe([&] { finished.push_back(Time::FrameCount()); });
  s->sd.scrapCollected = 10;
  s->Save(StatManager::DATA_FILE_NAME);
  s->Save(StatManager::DATA_FILE_NAME);
  s->sd.scrapCollected = 20;  // each save serialises the live record a frame after taking the guard
  ASSERT_TRUE(UntilIdle(s));
  ASSERT_EQ(finished.size(), 2u);
  const std::size_t pieces = (SaveDataCodec::Encode(s->sd).size() + 255) / 256;
  EXPECT_GE(finished[1] - finished[0], pieces + 2);  // the second began only once the first had closed
  EXPECT_EQ(Read(Data()).sd.scrapCollected, 20);
}

TEST_F(StatDisk, SerialOperationsWhileTheGuardIsHeld) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->SerialSave(StatManager::DATA_FILE_NAME);
  const int savesBefore = saves;
  s->Save(StatManager::DATA_FILE_NAME);
  ASSERT_TRUE(s->IsDiskBusy());
  s->incrementStoryProgress(true);  // a story step saved "now"
  EXPECT_EQ(saves, savesBefore);     // skipped while the guard is held...
  EXPECT_TRUE(s->HasDeferredSerialSave());
  EXPECT_FALSE(s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME));
  EXPECT_EQ(s->sd.storyProgression, 1);  // ...and the failed serial load read nothing
  ASSERT_TRUE(UntilIdle(s));
  // ...but written as soon as the guard is free.
  EXPECT_EQ(saves, savesBefore + 2);
  EXPECT_FALSE(s->HasDeferredSerialSave());
  EXPECT_EQ(Read(Data()).sd.storyProgression, 1);
}

TEST_F(StatDisk, QuitFinishesTheSaveInFlightAndEndsWithACompleteWrite) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->sd.scrapCollected = 5;
  s->Save(StatManager::DATA_FILE_NAME);
  Frames(2);
  ASSERT_TRUE(s->IsDiskBusy());
  s->sd.scrapCollected = 6;
  World::Get().SendQuit();
  EXPECT_FALSE(s->IsDiskBusy());
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(Read(Data()).sd.scrapCollected, 6);
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(Data())));
}

TEST_F(StatDisk, QuitDuringTheFirstLoadKeepsTheRecordOnDisk) {
  Put(Data(), FileFor(Stamped(FullRecord())));
  StatManager* s = MakeStats();
  Frames(2);
  ASSERT_TRUE(s->IsDiskBusy());
  World::Get().SendQuit();
  EXPECT_EQ(s->sd, Stamped(FullRecord()));
  EXPECT_EQ(Read(Data()).sd, Stamped(FullRecord()));
}

// Paused or out of focus, the game may be ended without warning; the two often come together, and then
// one save covers both.
TEST_F(StatDisk, GoingToTheBackgroundOrLosingFocusStartsASave) {
  struct Case {
    const char* name;
    bool pause, blur;
  };
  const Case cases[] = {{"paused", true, false}, {"focus lost", false, true}, {"both at once", true, true}};
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  for (const Case& c : cases) {
    const int before = saves;
    s->sd.rocksDodged += 3;
    if (c.pause) World::Get().SendAppPause(true);
    if (c.blur) World::Get().SendAppFocus(false);
    EXPECT_TRUE(s->IsDiskBusy()) << c.name;
    ASSERT_TRUE(UntilIdle(s));
    EXPECT_EQ(saves, before + 1) << c.name;
    EXPECT_EQ(Read(Data()).sd.rocksDodged, s->sd.rocksDodged) << c.name;
  }
  // Coming back starts nothing.
  World::Get().SendAppPause(false);
  World::Get().SendAppFocus(true);
  EXPECT_FALSE(s->IsDiskBusy());
}

TEST_F(StatDisk, BackupStepCopiesAGoodRecordToTheBackup) {
  Put(Data(), FileFor(Stamped(FullRecord())));
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->startSnapshot();
  MakeStats(false, true);  // the scene's duplicate
  ASSERT_TRUE(UntilIdle(s));
  Frames();
  EXPECT_EQ(StatManager::instance(), s);
  EXPECT_EQ(World::Get().Find("Stats")->GetComponent<StatManager>(), s);  // the duplicate's entity is gone
  EXPECT_EQ(Read(Backup()).result, SaveLoadResult::VALID);
  EXPECT_EQ(Read(Backup()).sd, Stamped(FullRecord()));
  EXPECT_FALSE(s->measureSnapshot().valid);
}

TEST_F(StatDisk, BackupStepRestoresTheBackupOverADefaultRecord) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  ASSERT_TRUE(s->isDefaultValues());
  Put(Backup(), FileFor(Stamped(FullRecord())));  // a backup appears after the first load found nothing
  MakeStats(false, true);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd, Stamped(FullRecord()));
  EXPECT_EQ(Read(Data()).sd, Stamped(FullRecord()));  // and is written to the data file

  World::Reset();  // a missing or bad backup leaves defaults, which are written to the data file
  std::filesystem::remove(Data());
  Put(Backup(), {1, 2, 3});
  s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  MakeStats(false, true);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd.versionID, 1);
  EXPECT_EQ(Read(Data()).result, SaveLoadResult::VALID);
}

// A data file that fails to load is kept beside it before it is first overwritten, and the backup is read
// before anything could copy the defaults over it.
TEST_F(StatDisk, FailedDataFileIsKeptAndTheBackupIsNeverOverwrittenWithDefaults) {
  auto broken = FileFor(Stamped(FullRecord()));
  broken[40] ^= 0xff;
  Put(Data(), broken);
  SaveData older = FullRecord();
  older.storyProgression = 3;
  Put(Backup(), FileFor(Stamped(older)));
  const auto backupBefore = Bytes(Backup());

  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd, Stamped(older));
  EXPECT_EQ(Bytes(Bad()), broken);
  EXPECT_EQ(Read(Data()).sd, Stamped(older));
  EXPECT_EQ(Bytes(Backup()), backupBefore);

  // A quit right after the failed load gives the same result: nothing good is lost.
  World::Reset();
  Put(Data(), broken);
  std::filesystem::remove(Bad());
  s = MakeStats();
  World::Get().SendQuit();
  EXPECT_EQ(Read(Data()).sd, Stamped(older));
  EXPECT_EQ(Bytes(Bad()), broken);
  EXPECT_EQ(Bytes(Backup()), backupBefore);
}

// A data file too large to read fails like any damaged one. Keeping it aside never reads it, and whether
// or not it could be kept, the backup is restored and every later save is written.
TEST_F(StatDisk, AnOversizedDataFileIsKeptAsideAndNeverStopsASave) {
  struct Case {
    const char* name;
    bool keeperNameTaken;
  };
  const Case cases[] = {{"kept aside", false}, {"a folder where the copy would go", true}};
  SaveData older = FullRecord();
  older.storyProgression = 3;
  auto oversized = FileFor(Stamped(FullRecord()));
  oversized.resize(StatManager::MAXIMUM_FILE_BYTES + 1, 0x5a);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    std::filesystem::remove_all(Bad());
    Put(Data(), oversized);
    Put(Backup(), FileFor(Stamped(older)));
    if (c.keeperNameTaken) std::filesystem::create_directories(Bad() / "in_the_way");
    StatManager* s = MakeStats();
    ASSERT_TRUE(UntilIdle(s));
    EXPECT_EQ(s->sd, Stamped(older));
    EXPECT_EQ(Read(Data()).sd, Stamped(older));
    if (c.keeperNameTaken) {
      EXPECT_TRUE(std::filesystem::is_directory(Bad()));
    } else {
      EXPECT_EQ(std::filesystem::file_size(Bad()), oversized.size());
    }
    s->sd.rocksDodged = 77;
    s->Save(StatManager::DATA_FILE_NAME);
    ASSERT_TRUE(UntilIdle(s));
    EXPECT_EQ(Read(Data()).sd.rocksDodged, 77);
    s->sd.rocksDodged = 78;
    s->SerialSave(StatManager::DATA_FILE_NAME);
    EXPECT_EQ(Read(Data()).sd.rocksDodged, 78);
  }
}

// Values the checks accept but the game cannot use are brought into range once the record is loaded.
TEST_F(StatDisk, ALoadedRecordIsBroughtIntoTheRangeTheGameUses) {
  const float NaN = std::numeric_limits<float>::quiet_NaN(), INF = std::numeric_limits<float>::infinity();
  for (float playTime : {NaN, -5.0f, INF, -INF}) {
    SaveData odd = FullRecord();
    odd.storyProgression = -3;
    odd.totalTimePlayed = playTime;
    odd.closeCalls = -1;
    odd.fishSpooked = INT32_MIN;
    odd.workshopSong = -2;
    Put(Data(), FileFor(Stamped(odd)));
    SaveData expected = Stamped(odd);
    expected.storyProgression = 0;
    expected.totalTimePlayed = 0;
    expected.closeCalls = 0;
    expected.fishSpooked = 0;
    expected.workshopSong = 0;
    for (bool serial : {false, true}) {
      World::Reset();
      StatManager* s = MakeStats();
      ASSERT_TRUE(UntilIdle(s));
      if (serial) {
        ASSERT_TRUE(s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME));
      }
      EXPECT_EQ(s->sd, expected) << playTime << (serial ? " serial" : " background");
      EXPECT_EQ(s->paintCollected(), -17);  // a resource spent below 0 is kept
    }
  }
}

TEST_F(StatDisk, ThePasswordIsASetting) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  SavePassword::Set("other-pass1");
  s->SerialSave(StatManager::DATA_FILE_NAME);
  EXPECT_EQ(SaveDataCodec::ReadFile("other-pass1", Bytes(Data())).result, SaveLoadResult::VALID);
  EXPECT_EQ(Read(Data()).result, SaveLoadResult::INVALID);
  EXPECT_TRUE(s->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME));
}

// A child process saves through StatManager in a loop and is killed at random moments; after every kill the
// data file is one complete save, never an older one than the last seen.
TEST_F(StatDisk, DataFileSurvivesBeingKilledMidSave) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  s->SerialSave(StatManager::DATA_FILE_NAME);
  std::mt19937 rng(777);
  int32_t last = -1;
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const int32_t first = 1000000 * (round + 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int32_t n = first; std::chrono::steady_clock::now() < stop; ++n) {
        s->sd.storyProgression = n;
        s->sd.scrapCollected = n / 7;
        // Background saves too, driven frame by frame, so a kill can land between pieces.
        if (n % 2) {
          s->SerialSave(StatManager::DATA_FILE_NAME);
        } else {
          s->Save(StatManager::DATA_FILE_NAME);
          while (s->IsDiskBusy()) World::Get().RunFrame(FRAME);
        }
        if (n == first) {
          char one = 1;
          if (write(ready[1], &one, 1) != 1) _exit(3);
        }
      }
      _exit(0);
    }
    close(ready[1]);
    char one = 0;
    ASSERT_EQ(read(ready[0], &one, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const SaveFileReadResult r = Read(Data());
    ASSERT_EQ(r.result, SaveLoadResult::VALID) << "after kill " << round << ": " << r.error;
    ASSERT_GE(r.sd.storyProgression, first);
    ASSERT_GT(r.sd.storyProgression, last);
    EXPECT_EQ(r.sd.scrapCollected, r.sd.storyProgression / 7);
    last = r.sd.storyProgression;
  }
}

}  // namespace
}  // namespace borvak::persistence_test
