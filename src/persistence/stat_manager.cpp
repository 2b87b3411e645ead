#include "persistence/stat_manager.h"

#include <algorithm>
#include <cstdio>

#include "persistence/save_data_config.h"
#include "persistence/save_password.h"
#include "platform/byte_text.h"
#include "platform/data_dir.h"
#include "platform/entity.h"
#include "platform/notice.h"
#include "platform/save/atomic_file_writer.h"
#include "platform/save/cfb_decryptor.h"
#include "platform/save/cfb_encryptor.h"
#include "platform/save/file_io.h"
#include "platform/save/save_crypto.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

Ref<StatManager> StatManager::_instance;
StatManager::DiskEvent StatManager::loadingCompleted;
StatManager::DiskEvent StatManager::savingCompleted;

static_assert(StatManager::SALT_LENGTH == SAVE_SALT_LENGTH && StatManager::VERSION_ID_LENGTH == SAVE_VERSION_ID_LENGTH);
static_assert(StatManager::RFC2898_ITERATIONS == SAVE_KDF_ITERATIONS);
static_assert(StatManager::RIJNDAEL_KEY_SIZE_BITS == CIPHER_KEY_BYTES * 8 &&
              StatManager::RIJNDAEL_BLOCK_SIZE_BITS == CIPHER_BLOCK_BYTES * 8);

// Steps 2-5 of a save: salt; key, version, validity code and stream; header; one piece a call.
struct StatManager::SaveJob {
  explicit SaveJob(std::string f) : filename(std::move(f)) {}
  std::string filename;
  int step = 2;
  SaveSalt salt{};
  CipherKey key;
  std::vector<uint8_t> stream;
  std::size_t at = 0;
  std::size_t written = 0;
  AtomicFileWriter file;
  CfbEncryptor encryptor;
  std::vector<uint8_t> out;
};

// Steps 2-9 of a load. The file is read whole when opened (it is small and bounded) and then decrypted
// one piece a call.
struct StatManager::LoadJob {
  LoadJob(std::string f, bool after) : filename(std::move(f)), saveAfter(after) {}
  std::string filename;
  bool saveAfter;
  int step = 2;
  bool readable = true;
  FileReadResult file;
  SaveFileHeader header;
  CipherKey key;
  CfbDecryptor decryptor;
  std::size_t at = SAVE_HEADER_LENGTH;
  std::vector<uint8_t> plain;
  bool populated = false;
  SaveLoadResult result = SaveLoadResult::INVALID;
  std::string why;  // what was wrong with the file, when it could not be used
  bool runSaveAfter = false;
};

namespace {
std::string Basename(std::string_view filename) {
  return std::string(filename.starts_with('/') ? filename.substr(1) : filename);
}

// The system's own words at the end of a file error ("... failed: No space left on device"), short enough
// for the screen; the whole reason goes to standard error.
std::string SystemReason(const std::string& reason) {
  static constexpr std::string_view MARK = "failed: ";
  const std::size_t at = reason.rfind(MARK);
  return at == std::string::npos ? reason : reason.substr(at + MARK.size());
}
}  // namespace

StatManager::StatManager() = default;
StatManager::~StatManager() = default;

std::string StatManager::PathOf(std::string_view filename) const { return DataDir::Path() + std::string(filename); }

// ---- Creation and lifetime ----------------------------------------------------------------------------

void StatManager::OnCreate() {
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    StatManager& registered = *_instance;
    registered._snapshotValid = false;
    if (isBackupInstance) BackupStep(registered);
    Entity::Destroy(GetEntity());
    return;
  }
  GetEntity()->SetSurvivesSceneLoad(true);
  // Routines start once the component is enabled, which follows creation at once.
  _loadOnEnable = !SaveDataConfig::CheckValidVersionID(sd.versionID);
}

void StatManager::OnEnable() {
  if (!_loadOnEnable) return;
  _loadOnEnable = false;
  PopulateFromSaved(DATA_FILE_NAME, false);
}

// While a save file is still being read the record is not yet what it will be: the step waits for the end
// of the reading, so a good data file is never replaced by an older backup.
void StatManager::BackupStep(StatManager& registered) {
  if (registered.IsLoading()) registered._backupStepAfterLoad = true;
  else registered.RunBackupStep();
}

// Only a record that came from a valid load (or saves on top of one) may replace the backup; any other
// record is what the backup is there to repair. A data save that failed is tried again here too.
void StatManager::RunBackupStep() {
  if (_dataSaveFailed && !IsDataSaveQueued(false)) Save(DATA_FILE_NAME);
  if (sd.versionID != 0 && _trusted) Save(BACKUP_FILE_NAME);
  else PopulateFromSaved(BACKUP_FILE_NAME, true);
}

bool StatManager::IsLoading() const {
  return _activeLoad || std::any_of(_waiting.begin(), _waiting.end(), [](const Request& r) { return !r.isSave; });
}

void StatManager::OnDisable() {
  // The routines end with the component; an unfinished save leaves the old file in place.
  _waiting.clear();
  _activeSave.reset();
  _activeLoad.reset();
  _activeTicket = 0;
  _coRunning = false;
}

void StatManager::OnDestroyed() {
  if (_instance.Get() == this) _instance = nullptr;
}

// On a phone and on a desktop alike the process may be ended once it is paused or has lost focus.
void StatManager::OnAppPause(bool paused) {
  if (paused) SaveOnLeaving();
}

void StatManager::OnAppFocus(bool focused) {
  if (!focused) SaveOnLeaving();
}

// Pause and focus loss often come together. A save of the data file that has not serialised the record
// yet (waiting for the guard, or holding it before its third step) already covers the second.
void StatManager::SaveOnLeaving() {
  if (_instance.Get() != this) return;
  if (IsDataSaveQueued(true))
    UpdateSaveDataObject();
  else
    Save(DATA_FILE_NAME);
}

bool StatManager::IsDataSaveQueued(bool beforeTheRecordIsTaken) const {
  return (_activeSave && _activeSave->filename == DATA_FILE_NAME &&
          (!beforeTheRecordIsTaken || _activeSave->step <= 3)) ||
         std::any_of(_waiting.begin(), _waiting.end(),
                     [](const Request& r) { return r.isSave && r.filename == DATA_FILE_NAME; });
}

void StatManager::OnQuit() {
  if (_instance.Get() != this) return;
  FinishEverythingNow();
  SerialSave(DATA_FILE_NAME);
}

// The process ends right after quit: the job in flight and every queued one finish here, in order.
void StatManager::FinishEverythingNow() {
  for (;;) {
    if (_activeSave || _activeLoad) {
      while (StepActive()) {
      }
    } else if (!_waiting.empty()) {
      Acquire(_waiting.front().ticket);
    } else {
      break;
    }
  }
  StopAllRoutines();
}

// ---- Background operations -------------------------------------------------------------------------------

void StatManager::Save(std::string_view filename) {
  UpdateSaveDataObject();
  StartRoutine(ParallelSave(std::string(filename)));
}

void StatManager::PopulateFromSaved(std::string_view filename, bool saveAfter) {
  StartRoutine(ParallelLoad(std::string(filename), saveAfter));
}

std::uint64_t StatManager::Enqueue(bool isSave, std::string filename, bool saveAfter) {
  const std::uint64_t ticket = _nextTicket++;
  _waiting.push_back({ticket, isSave, std::move(filename), saveAfter});
  return ticket;
}

Routine StatManager::ParallelSave(std::string filename) {
  UpdateSaveDataObject();
  co_await RunQueued(Enqueue(true, std::move(filename), false));
}

Routine StatManager::ParallelLoad(std::string filename, bool triggerSaveAfter) {
  co_await RunQueued(Enqueue(false, std::move(filename), triggerSaveAfter));
}

// Resumed routines run one at a time, so the wait and the take are one step against every other routine.
Routine StatManager::RunQueued(std::uint64_t ticket) {
  co_await WaitUntil{[this] { return !_coRunning; }};
  Acquire(ticket);
  while (_activeTicket == ticket && StepActive()) co_await EndOfFrame{};
}

void StatManager::Acquire(std::uint64_t ticket) {
  auto it = std::find_if(_waiting.begin(), _waiting.end(), [ticket](const Request& r) { return r.ticket == ticket; });
  if (it == _waiting.end()) return;
  Request r = std::move(*it);
  _waiting.erase(it);
  _coRunning = true;
  _activeTicket = ticket;
  if (r.isSave)
    _activeSave = std::make_unique<SaveJob>(std::move(r.filename));
  else
    _activeLoad = std::make_unique<LoadJob>(std::move(r.filename), r.saveAfter);
}

bool StatManager::StepActive() {
  if (_activeSave) {
    if (StepSave(*_activeSave)) return true;
    _activeSave.reset();
    Release();
    return false;
  }
  if (_activeLoad) {
    if (StepLoad(*_activeLoad)) return true;
    std::unique_ptr<LoadJob> job = std::move(_activeLoad);
    Release();
    AfterLoad(job->filename, job->result, job->why, job->runSaveAfter);
    return false;
  }
  return false;
}

// Also writes the serial saves that were skipped while the guard was held.
void StatManager::Release() {
  _coRunning = false;
  _activeTicket = 0;
  if (_deferredSerialSaves.empty()) return;
  std::vector<std::string> deferred = std::move(_deferredSerialSaves);
  _deferredSerialSaves.clear();
  for (const std::string& f : deferred) SerialSave(f);
}

// ---- Serial operations --------------------------------------------------------------------------------

void StatManager::SerialSave(std::string_view filename) {
  UpdateSaveDataObject();
  if (_coRunning) {
    if (std::find(_deferredSerialSaves.begin(), _deferredSerialSaves.end(), filename) == _deferredSerialSaves.end())
      _deferredSerialSaves.emplace_back(filename);
    return;
  }
  SaveJob job{std::string(filename)};
  while (StepSave(job)) {
  }
}

bool StatManager::PopulateFromSavedSerial(std::string_view filename) {
  if (_coRunning) return false;
  LoadJob job{std::string(filename), false};
  while (StepLoad(job)) {
  }
  AfterLoad(job.filename, job.result, job.why, false);
  return job.result == SaveLoadResult::VALID;
}

// ---- The steps ----------------------------------------------------------------------------------------

std::vector<uint8_t> StatManager::GenerateSalt(int saltLength) {
  std::vector<uint8_t> salt(static_cast<std::size_t>(std::max(saltLength, 0)));
  if (!SecureRandomBytes(salt).ok) salt.clear();
  return salt;
}

// A save that cannot be written ends here, traced, on standard error and on the screen; the file it was to
// replace is left as it was. Nothing retries at once (a full disk stays full for a while): the next save
// point writes the whole record again.
bool StatManager::FailSave(const SaveJob& job, const std::string& reason) {
  Trace::Emit("save", {{"file", Basename(job.filename)}, {"result", "failed"}, {"reason", reason}});
  std::fprintf(stderr, "borvak: could not save %s: %s; the game tries again at the next save\n",
               ShownPath(PathOf(job.filename)).c_str(), reason.c_str());
  if (job.filename == DATA_FILE_NAME) {
    _dataSaveFailed = true;
    Notice::Show("Progress could not be saved: " + SystemReason(reason) + ". The game will try again.");
  } else {
    Notice::Show("The backup of your progress could not be saved: " + SystemReason(reason) + ".");
  }
  return false;
}

bool StatManager::StepSave(SaveJob& job) {
  switch (job.step) {
    case 2: {
      std::vector<uint8_t> salt = GenerateSalt(SALT_LENGTH);
      if (salt.size() != job.salt.size()) return FailSave(job, "no secure random bytes for the salt");
      std::copy(salt.begin(), salt.end(), job.salt.begin());
      job.step = 3;
      return true;
    }
    case 3: {
      CipherKeyResult key = DeriveSaveKey(SavePassword::Get(), job.salt);
      if (!key.ok) return FailSave(job, key.error);
      job.key = key.key;
      sd.versionID = SaveDataConfig::CURRENT_VERSION;
      sd.validityCode = SaveDataConfig::ComputeValidationCode(sd);
      job.stream = SaveDataCodec::Encode(sd);
      job.step = 4;
      return true;
    }
    case 4: {
      const std::string path = PathOf(job.filename);
      if (job.filename == DATA_FILE_NAME && _keepBadDataFile) {
        // Kept for support, once. The copy is a convenience: failing to make it never stops a save.
        if (FileExists(path)) KeepAside(path, PathOf(BAD_DATA_FILE_NAME));
        _keepBadDataFile = false;
      }
      if (FileResult r = job.file.Open(path); !r.ok) return FailSave(job, r.error);
      const auto header = EncodeSaveFileHeader({job.salt, SaveDataConfig::CURRENT_VERSION});
      if (FileResult r = job.file.Write(header); !r.ok) return FailSave(job, r.error);
      if (CryptoResult r = job.encryptor.Begin(job.key); !r.ok) return FailSave(job, r.error);
      job.written = header.size();
      job.step = 5;
      [[fallthrough]];
    }
    case 5: {
      job.out.clear();
      if (job.at < job.stream.size()) {
        const std::size_t n = std::min<std::size_t>(WRITE_CHUNK_SIZE_BYTES, job.stream.size() - job.at);
        if (CryptoResult r = job.encryptor.Update(std::span(job.stream).subspan(job.at, n), job.out); !r.ok)
          return FailSave(job, r.error);
        if (FileResult r = job.file.Write(job.out); !r.ok) return FailSave(job, r.error);
        job.at += n;
        job.written += job.out.size();
        return true;
      }
      if (CryptoResult r = job.encryptor.Finish(job.out); !r.ok) return FailSave(job, r.error);
      if (FileResult r = job.file.Write(job.out); !r.ok) return FailSave(job, r.error);
      job.written += job.out.size();
      if (FileResult r = job.file.Commit(); !r.ok) return FailSave(job, r.error);
      Trace::Emit("save", {{"file", Basename(job.filename)}, {"bytes", job.written}});
      if (job.filename == DATA_FILE_NAME && _dataSaveFailed) {
        _dataSaveFailed = false;
        Notice::Show("Progress saved.");
      }
      savingCompleted.Raise();
      return false;
    }
    default: return false;
  }
}

bool StatManager::StepLoad(LoadJob& job) {
  switch (job.step) {
    case 2: {
      const std::string path = PathOf(job.filename);
      if (!FileExists(path)) {
        if (job.filename == DATA_FILE_NAME && isInitialLoading && !FileExists(PathOf(BACKUP_FILE_NAME)))
          isFirstGame = true;
        isInitialLoading = false;
        job.result = SaveLoadResult::MISSING;
        job.runSaveAfter = job.saveAfter;
        return false;
      }
      job.populated = false;
      job.file = ReadWholeFile(path, MAXIMUM_FILE_BYTES);
      job.readable = job.file.ok;
      if (!job.readable) job.why = job.file.error;
      job.step = 3;
      return true;
    }
    case 3: {
      if (job.readable) {
        SaveFileHeaderResult header = DecodeSaveFileHeader(job.file.bytes);
        job.readable = header.ok;
        job.header = header.header;
        if (!header.ok) job.why = header.error;
      }
      job.step = job.readable ? 4 : 9;
      return true;
    }
    case 4: {
      CipherKeyResult key = DeriveSaveKey(SavePassword::Get(), job.header.salt);
      job.readable = key.ok;
      job.key = key.key;
      if (!key.ok) job.why = key.error;
      job.step = job.readable ? 5 : 9;
      return true;
    }
    case 5:
      if (!SaveDataConfig::CheckValidVersionID(job.header.version)) {
        sd = SaveData{};
        job.result = SaveLoadResult::REJECTED_VERSION;
        job.why = "version " + std::to_string(job.header.version) + " is not one this game reads";
        return false;
      }
      job.step = 6;
      return true;
    case 6:
      if (!job.decryptor.Begin(job.key).ok) {
        job.why = "the record could not be decrypted";
        job.step = 9;
        return StepLoad(job);
      }
      job.step = 7;
      [[fallthrough]];
    case 7: {
      const auto& bytes = job.file.bytes;
      if (job.at < bytes.size()) {
        const std::size_t n = std::min<std::size_t>(READ_CHUNK_SIZE_BYTES, bytes.size() - job.at);
        if (!job.decryptor.Update(std::span(bytes).subspan(job.at, n), job.plain).ok) {
          job.why = "the record could not be decrypted";
          job.step = 9;
          return StepLoad(job);
        }
        job.at += n;
        return true;
      }
      // A body that is not whole blocks fails here, and ends like any other invalid record.
      if (job.decryptor.Finish().ok) {
        SaveDataDecodeResult decoded = SaveDataCodec::Decode(job.plain);
        if (decoded.ok) {
          sd = decoded.sd;
          job.populated = true;
        } else {
          job.why = decoded.error;
        }
      } else {
        job.why = "the record is not whole cipher blocks";
      }
      job.step = 8;
      return true;
    }
    case 8:
      if (job.populated) {
        job.why = SaveDataCodec::CheckRecord(sd, job.header.version);
        job.populated = job.why.empty();
        job.step = 9;
        return true;
      }
      [[fallthrough]];
    case 9:
      EndLoad(job);
      return false;
    default: return false;
  }
}

void StatManager::EndLoad(LoadJob& job) {
  if (job.populated)
    SaveDataCodec::BringIntoRange(sd);
  else
    sd = SaveData{};
  costumes.initialize(sd.costumes);
  decorations.initialize(sd.decorations);
  unlockCostume(Definitions::Costume::ACE, {}, false);
  job.result = job.populated ? SaveLoadResult::VALID : SaveLoadResult::INVALID;
  loadingCompleted.Raise();
  isInitialLoading = false;
  job.runSaveAfter = job.saveAfter;
}

void StatManager::AfterLoad(const std::string& filename, SaveLoadResult result, const std::string& why,
                            bool saveAfter) {
  Trace::Emit("load", {{"file", Basename(filename)}, {"result", SaveLoadResultName(result)}});
  const bool backupExists = FileExists(PathOf(BACKUP_FILE_NAME));
  const bool failed = result == SaveLoadResult::INVALID || result == SaveLoadResult::REJECTED_VERSION;
  bool restoreFromBackup = false;
  if (result == SaveLoadResult::VALID) {
    _trusted = true;
    if (filename == DATA_FILE_NAME) _keepBadDataFile = false;
  } else if (filename == DATA_FILE_NAME) {
    if (failed) _keepBadDataFile = true;
    // With a backup there is a better record than the defaults: read it before anything is saved over it.
    _trusted = !backupExists;
    restoreFromBackup = backupExists;
  } else {
    _trusted = true;  // nothing better is left anywhere
  }
  TellAboutLoad(filename, result, why, restoreFromBackup);
  if (saveAfter) StartRoutine(ParallelSave(std::string(DATA_FILE_NAME)));
  if (restoreFromBackup) PopulateFromSaved(BACKUP_FILE_NAME, true);
  if (_backupStepAfterLoad && !IsLoading()) {
    _backupStepAfterLoad = false;
    // A backup just read (to restore a failed data file) is all the step would have done.
    if (filename != BACKUP_FILE_NAME) RunBackupStep();
  }
}

// A save file that could not be used is never passed over in silence: standard error names the file and
// what was wrong, the screen says what it means for the player's progress. The damaged data file's own
// message waits for the backup's read, which decides whether the progress came back.
void StatManager::TellAboutLoad(const std::string& filename, SaveLoadResult result, const std::string& why,
                                bool readingBackupNext) {
  const bool failed = result == SaveLoadResult::INVALID || result == SaveLoadResult::REJECTED_VERSION;
  if (filename == DATA_FILE_NAME) {
    _unusableDataFile = failed;
    _missingDataFile = result == SaveLoadResult::MISSING;
    if (!failed) return;
    _dataFileProblem = (result == SaveLoadResult::REJECTED_VERSION ? "is from another version of the game"
                                                                     : "is damaged");
    std::fprintf(stderr, "borvak: %s could not be used: %s; it is kept as %s\n", ShownPath(PathOf(filename)).c_str(),
                 EscapeBytes(why).c_str(), ShownPath(PathOf(BAD_DATA_FILE_NAME)).c_str());
    if (!readingBackupNext)
      Notice::Show("Your save file " + _dataFileProblem + " and there is no backup: the game starts afresh.");
    return;
  }
  if (filename != BACKUP_FILE_NAME) return;
  if (failed)
    std::fprintf(stderr, "borvak: %s could not be used: %s\n", ShownPath(PathOf(filename)).c_str(),
                 EscapeBytes(why).c_str());
  if (result == SaveLoadResult::VALID && (_unusableDataFile || _missingDataFile))
    std::fprintf(stderr, "borvak: progress restored from %s\n", ShownPath(PathOf(filename)).c_str());
  if (_unusableDataFile) {
    _unusableDataFile = false;
    if (result == SaveLoadResult::VALID) {
      Notice::Show("Your save file " + _dataFileProblem + ": your progress was restored from the backup.");
    } else {
      Notice::Show("Your save file " + _dataFileProblem +
                   (failed ? " and its backup cannot be used either" : " and there is no backup") + ": the game starts afresh.");
    }
  } else if (result == SaveLoadResult::VALID && _missingDataFile) {
    Notice::Show("Your save file was missing: your progress was restored from the backup.");
  } else if (failed) {
    Notice::Show("Your save file is missing and its backup cannot be used: the game starts afresh.");
  }
  _missingDataFile = false;
}

void StatManager::UpdateSaveDataObject() {
  sd.costumes = costumes.getValue();
  sd.decorations = decorations.getValue();
}

void StatManager::PopulateSaveDataObject() { unlockCostume(Definitions::Costume::ACE, {}, false); }

// ---- Statistics and progression -------------------------------------------------------------------------

namespace {
// Resources and the story position stop at the ends of their type rather than wrap to the other end.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

bool StatManager::addScrap(int32_t scrapAmount, bool checkValid) {
  const bool plausible = scrapAmount > 0 && scrapAmount < MAXIMUM_REASONABLE_SCRAP;
  if (!plausible && checkValid) return false;
  sd.scrapCollected = SaturatingAdd(sd.scrapCollected, scrapAmount);
  return plausible;
}

bool StatManager::addPaint(int32_t paintAmount, bool checkValid) {
  const bool plausible = paintAmount > 0 && paintAmount < MAXIMUM_REASONABLE_PAINT;
  if (!plausible && checkValid) return false;
  sd.paintCollected = SaturatingAdd(sd.paintCollected, paintAmount);
  return plausible;
}

bool StatManager::isCostumeUnlocked(Definitions::Costume costume) const {
  if (Definitions::IsCostumeDefault(costume)) return true;
  bool set = false;
  return costumes.getBit(static_cast<uint32_t>(costume), set) && set;
}

// An owned costume is not sold twice, and nothing is sold on credit: either would take the resources below
// what the player earned.
bool StatManager::unlockCostume(Definitions::Costume costume, ResourceCost cost, bool saveNow) {
  bool owned = false;
  if (!costumes.getBit(static_cast<uint32_t>(costume), owned) || owned || !canAfford(cost)) return false;
  costumes.setBit(static_cast<uint32_t>(costume));
  sd.scrapCollected = SaturatingAdd(sd.scrapCollected, -cost.scrap);
  sd.paintCollected = SaturatingAdd(sd.paintCollected, -cost.paint);
  if (saveNow) Save(DATA_FILE_NAME);
  return true;
}

void StatManager::setTutorialComplete(bool status, bool saveNow) {
  sd.tutorialCompleted = status;
  if (saveNow) SerialSave(DATA_FILE_NAME);
}

void StatManager::incrementStoryProgress(bool saveNow) {
  sd.storyProgression = SaturatingAdd(sd.storyProgression, 1);
  if (saveNow) SerialSave(DATA_FILE_NAME);
}

void StatManager::resetStoryProgress(bool saveNow) {
  sd.storyProgression = 0;
  if (saveNow) SerialSave(DATA_FILE_NAME);
}

void StatManager::setStoryCompleted(bool status, bool saveNow) {
  sd.storyCompleted = status;
  if (saveNow) SerialSave(DATA_FILE_NAME);
}

void StatManager::setWorkshopTutorialComplete(bool status, bool saveNow) {
  sd.workshopTutorialCompleted = status;
  if (saveNow) SerialSave(DATA_FILE_NAME);
}

void StatManager::setCostumeDialogueComplete(bool status, bool saveNow) {
  sd.costumeDialogueCompleted = status;
  if (saveNow) Save(DATA_FILE_NAME);
}

bool StatManager::setIfHighScore(std::string_view scene, int32_t score) {
  int32_t& slot = sd.highScores[static_cast<std::size_t>(Definitions::GetHighScoreIndexFromName(scene))];
  if (score < slot) return false;
  slot = score;
  return true;
}

int32_t StatManager::retrieveHighScore(std::string_view level) const {
  const int32_t score = sd.highScores[static_cast<std::size_t>(Definitions::GetHighScoreIndexFromName(level))];
  return score == 0 ? -1 : score;
}

std::vector<std::string> StatManager::highScoreLevels() const {
  std::vector<std::string> levels;
  for (std::size_t i = 0; i < sd.highScores.size(); ++i)
    if (sd.highScores[i] != 0) levels.push_back(Definitions::GetLevelNameFromHighScoreIndex(static_cast<int>(i)));
  return levels;
}

void StatManager::stampTimeStart() { _timestampStarted = static_cast<float>(Time::GameTime()); }

bool StatManager::stampTimeStop() {
  if (_timestampStarted == 0) return false;
  const float elapsed = static_cast<float>(Time::GameTime()) - _timestampStarted;
  if (!(elapsed > 0 && elapsed < MAXIMUM_REASONABLE_TIME)) return false;
  sd.totalTimePlayed += elapsed;
  // A start counts once: a second stop without a new start (a glitch ending after a won wave) adds nothing.
  _timestampStarted = 0;
  return true;
}

void StatManager::startSnapshot() {
  _snapshot = SaveData::CopyFrom(sd);
  _snapshotValid = true;
}

SnapshotData StatManager::measureSnapshot() const {
  if (!_snapshotValid) return {};
  return {true, sd - _snapshot};
}

}  // namespace borvak
