#pragma once
// The statistics and progression service: the live save record, every operation that reads or changes
// it, and its disk side. Long-lived; reached through instance().
//
// Disk design. Background saves and loads are timed routines that do one step a frame (one 256-byte piece
// of plaintext a frame when saving, 64 bytes when loading); `_coRunning` orders them. Their state lives in
// a job object rather than in the routine, so that at quit the job in flight and every queued one can be
// finished within the call, before the final synchronous save. Every write goes to a temporary file that
// replaces the target only once complete (AtomicFileWriter), so a crash never leaves a torn save.
// The serial operations run the same steps without waits.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/bit_field.h"
#include "persistence/definitions.h"
#include "persistence/save_data.h"
#include "persistence/save_data_codec.h"
#include "persistence/snapshot_data.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

namespace borvak {

class StatManager : public Component {
 public:
  using DiskEvent = Event<>;

  static constexpr std::string_view DATA_FILE_NAME = "/data.borvak";
  static constexpr std::string_view BACKUP_FILE_NAME = "/backup.borvak";
  // Beside the data file: a data file that failed to load, kept before it is first overwritten.
  static constexpr std::string_view BAD_DATA_FILE_NAME = "/data.borvak.bad";
  static constexpr int VERSION_ID_LENGTH = 4;
  static constexpr int WRITE_CHUNK_SIZE_BYTES = 256;
  static constexpr int READ_CHUNK_SIZE_BYTES = 64;
  static constexpr int SALT_LENGTH = 8;
  static constexpr int RIJNDAEL_KEY_SIZE_BITS = 128;
  static constexpr int RIJNDAEL_BLOCK_SIZE_BITS = 128;
  static constexpr int RFC2898_ITERATIONS = 100;
  static constexpr int32_t MAXIMUM_REASONABLE_SCRAP = 15000;
  static constexpr int32_t MAXIMUM_REASONABLE_PAINT = 20;
  static constexpr float MAXIMUM_REASONABLE_TIME = 800.0f;
  // Far above a save file's size; a larger file is not read and counts as invalid.
  static constexpr std::size_t MAXIMUM_FILE_BYTES = 1 << 20;

  static StatManager* instance() { return _instance.Get(); }
  static DiskEvent loadingCompleted;
  static DiskEvent savingCompleted;

  // Scene fields.
  bool isInitialLoading = false;  // "Set this true for the first loading attempt"
  bool isBackupInstance = false;  // "Set this true for the second loading attempt"

  bool isFirstGame = false;
  BitField costumes;
  BitField decorations;
  SaveData sd;

  StatManager();
  ~StatManager() override;

  // ---- Disk ----
  void Save(std::string_view filename);
  void SerialSave(std::string_view filename);
  void PopulateFromSaved(std::string_view filename, bool saveAfter);
  bool PopulateFromSavedSerial(std::string_view filename);
  static std::vector<uint8_t> GenerateSalt(int saltLength);
  void UpdateSaveDataObject();
  void PopulateSaveDataObject();
  bool isDefaultValues() const { return sd.versionID == 0; }
  // A background save or load holds the guard or waits for it.
  bool IsDiskBusy() const { return _coRunning || !_waiting.empty(); }
  // A serial save was skipped while the guard was held and waits for its release.
  bool HasDeferredSerialSave() const { return !_deferredSerialSaves.empty(); }

  // ---- Properties: the record's members, nothing else ----
  bool tutorialCompleted() const { return sd.tutorialCompleted; }
  void tutorialCompleted(bool v) { sd.tutorialCompleted = v; }
  int32_t storyProgression() const { return sd.storyProgression; }
  void storyProgression(int32_t v) { sd.storyProgression = v; }
  bool storyCompleted() const { return sd.storyCompleted; }
  void storyCompleted(bool v) { sd.storyCompleted = v; }
  bool workshopTutorialCompleted() const { return sd.workshopTutorialCompleted; }
  void workshopTutorialCompleted(bool v) { sd.workshopTutorialCompleted = v; }
  bool costumeDialogueCompleted() const { return sd.costumeDialogueCompleted; }
  void costumeDialogueCompleted(bool v) { sd.costumeDialogueCompleted = v; }
  int32_t scrapCollected() const { return sd.scrapCollected; }
  void scrapCollected(int32_t v) { sd.scrapCollected = v; }
  int32_t paintCollected() const { return sd.paintCollected; }
  void paintCollected(int32_t v) { sd.paintCollected = v; }
  int32_t closeCalls() const { return sd.closeCalls; }
  void closeCalls(int32_t v) { sd.closeCalls = v; }
  int32_t totalDodges() const { return sd.totalDodges; }
  void totalDodges(int32_t v) { sd.totalDodges = v; }
  int32_t totalAdvances() const { return sd.totalAdvances; }
  void totalAdvances(int32_t v) { sd.totalAdvances = v; }
  int32_t borvaksDodged() const { return sd.borvaksDodged; }
  void borvaksDodged(int32_t v) { sd.borvaksDodged = v; }
  int32_t rocksDodged() const { return sd.rocksDodged; }
  void rocksDodged(int32_t v) { sd.rocksDodged = v; }
  int32_t splattersDodged() const { return sd.splattersDodged; }
  void splattersDodged(int32_t v) { sd.splattersDodged = v; }
  float totalTimePlayed() const { return sd.totalTimePlayed; }
  void totalTimePlayed(float v) { sd.totalTimePlayed = v; }
  int32_t birdsScared() const { return sd.birdsScared; }
  void birdsScared(int32_t v) { sd.birdsScared = v; }
  int32_t grassFluffed() const { return sd.grassFluffed; }
  void grassFluffed(int32_t v) { sd.grassFluffed = v; }
  int32_t crabsSpooked() const { return sd.crabsSpooked; }
  void crabsSpooked(int32_t v) { sd.crabsSpooked = v; }
  int32_t frogsSpooked() const { return sd.frogsSpooked; }
  void frogsSpooked(int32_t v) { sd.frogsSpooked = v; }
  int32_t fishSpooked() const { return sd.fishSpooked; }
  void fishSpooked(int32_t v) { sd.fishSpooked = v; }
  bool vibrationEnabled() const { return sd.vibrationEnabled; }
  void vibrationEnabled(bool v) { sd.vibrationEnabled = v; }
  float musixVolume() const { return sd.musixVolume; }
  void musixVolume(float v) { sd.musixVolume = v; }
  float sfxVolume() const { return sd.sfxVolume; }
  void sfxVolume(float v) { sd.sfxVolume = v; }
  int32_t workshopSong() const { return sd.workshopSong; }
  void workshopSong(int32_t v) { sd.workshopSong = v; }
  int32_t workshopDialogue() const { return sd.workshopDialogue; }
  void workshopDialogue(int32_t v) { sd.workshopDialogue = v; }

  // ---- Counters (no save); they stop at the largest 32-bit value instead of wrapping ----
  void addCloseCall() { Count(sd.closeCalls); }
  void addPlayerDodge() { Count(sd.totalDodges); }
  void addPlayerAdvance() { Count(sd.totalAdvances); }
  void addBorvakDodge() { Count(sd.borvaksDodged); }
  void addRockDodge() { Count(sd.rocksDodged); }
  void addSplatterDodge() { Count(sd.splattersDodged); }
  void addBirdScared() { Count(sd.birdsScared); }
  void addGrassFluffed() { Count(sd.grassFluffed); }
  void addCrabSpooked() { Count(sd.crabsSpooked); }
  void addFrogSpooked() { Count(sd.frogsSpooked); }
  void addFishSpooked() { Count(sd.fishSpooked); }

  // ---- Resources (no save) ----
  bool addScrap(int32_t scrapAmount, bool checkValid);
  bool addPaint(int32_t paintAmount, bool checkValid);

  // ---- Costumes ----
  bool isCostumeUnlocked(Definitions::Costume costume) const;
  // Sets the costume's bit and charges its cost; false, with nothing charged, when the bit is set already,
  // the costume is past the bit field, or the record holds less scrap or paint than the cost.
  bool unlockCostume(Definitions::Costume costume, ResourceCost cost, bool saveNow);
  // Whether the record holds at least this much scrap and paint; what costs nothing is always affordable, even
  // to a record below zero.
  bool canAfford(ResourceCost cost) const {
    return (cost.scrap <= 0 || sd.scrapCollected >= cost.scrap) && (cost.paint <= 0 || sd.paintCollected >= cost.paint);
  }

  // ---- Story progress and one-time flags: saveNow writes at once (the costume dialogue in the background) ----
  void setTutorialComplete(bool status, bool saveNow);
  void incrementStoryProgress(bool saveNow);
  void resetStoryProgress(bool saveNow);
  void setStoryCompleted(bool status, bool saveNow);
  void setWorkshopTutorialComplete(bool status, bool saveNow);
  void setCostumeDialogueComplete(bool status, bool saveNow);

  // ---- High scores (no save) ----
  bool setIfHighScore(std::string_view scene, int32_t score);
  int32_t retrieveHighScore(std::string_view level) const;
  std::vector<std::string> highScoreLevels() const;

  // ---- Settings (no save) ----
  void setVibration(bool vibration) { sd.vibrationEnabled = vibration; }
  void setMusicVolume(float volume) { sd.musixVolume = volume; }
  void setSFXVolume(float volume) { sd.sfxVolume = volume; }

  // ---- Play time and snapshot ----
  void stampTimeStart();
  // Adds the play since the last start, once: false without a start or for an implausible stretch.
  bool stampTimeStop();
  void startSnapshot();
  SnapshotData measureSnapshot() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void OnQuit() override;

 private:
  struct SaveJob;
  struct LoadJob;
  struct Request {
    std::uint64_t ticket = 0;
    bool isSave = true;
    std::string filename;
    bool saveAfter = false;
  };

  Routine ParallelSave(std::string filename);
  Routine ParallelLoad(std::string filename, bool triggerSaveAfter);
  Routine RunQueued(std::uint64_t ticket);
  std::uint64_t Enqueue(bool isSave, std::string filename, bool saveAfter);
  // Takes the guard for a queued request and runs its first step.
  void Acquire(std::uint64_t ticket);
  // Runs one step of the job holding the guard; false when it has ended (the guard is then released).
  bool StepActive();
  void Release();
  void FinishEverythingNow();
  void BackupStep(StatManager& registered);
  void RunBackupStep();
  bool IsLoading() const;

  static void Count(int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
  }
  // The game may be ended from the background without warning.
  void SaveOnLeaving();
  // A save of the data file waits for the guard or holds it (and, when asked, has not yet taken the record).
  bool IsDataSaveQueued(bool beforeTheRecordIsTaken) const;

  // One step each; true: wait for the end of the frame, then call again.
  bool StepSave(SaveJob& job);
  bool FailSave(const SaveJob& job, const std::string& reason);
  bool StepLoad(LoadJob& job);
  void EndLoad(LoadJob& job);
  void AfterLoad(const std::string& filename, SaveLoadResult result, const std::string& why, bool saveAfter);
  void TellAboutLoad(const std::string& filename, SaveLoadResult result, const std::string& why,
                     bool readingBackupNext);
  std::string PathOf(std::string_view filename) const;

  static Ref<StatManager> _instance;
  bool _coRunning = false;
  std::unique_ptr<SaveJob> _activeSave;
  std::unique_ptr<LoadJob> _activeLoad;
  std::uint64_t _activeTicket = 0;
  std::deque<Request> _waiting;
  std::uint64_t _nextTicket = 1;
  std::vector<std::string> _deferredSerialSaves;
  // The live record came from a valid load, or from saves on top of one (or there was nothing to load):
  // only such a record may replace the backup.
  bool _trusted = false;
  // The data file failed to load and has not been kept yet as BAD_DATA_FILE_NAME.
  bool _keepBadDataFile = false;
  bool _loadOnEnable = false;
  // A save of the data file failed and no save of it has succeeded since.
  bool _dataSaveFailed = false;
  // A backup instance came while a save file was still being read.
  bool _backupStepAfterLoad = false;
  // The data file could not be used and the backup's read, under way, decides what the player is told.
  bool _unusableDataFile = false;
  bool _missingDataFile = false;
  std::string _dataFileProblem;

  float _timestampStarted = 0;
  bool _snapshotValid = false;
  SaveData _snapshot;
};

}  // namespace borvak
