/*
 * Runs a level from its opening pan to the way out, as a state machine stepped in OnStep. The pan
 * (RSD_ANIM) ends in InitWave and GAMEPLAY; a won wave leads through TRAN_WAV back to GAMEPLAY, or
 * to GAME_WIN. LoseLevel and PlayerGlitchLevel lead to GAMEOVER. Event methods such as
 * PlayerWinWave only set _waveWin, _playerActive and _wave, and OnStep acts on them once the
 * player has stopped moving. Points from play go through AddPoints, and ReturnToMenu and
 * RestartCurrent share BeginExit, which lets only the first request through.
 */
#include "level/game_manager.h"

#include <cmath>

#include "analytics/analytics_manager.h"
#include "analytics/social_manager.h"
#include "audio/sound_manager.h"
#include "core/boss.h"
#include "core/moving_object.h"
#include "generation/borvak_generator.h"
#include "generation/falling_generator.h"
#include "generation/generation_algorithm.h"
#include "generation/generator.h"
#include "generation/incoming_manager.h"
#include "generation/pickup_generator.h"
#include "generation/rock_generator.h"
#include "generation/splatter_generator.h"
#include "level/pause_handler.h"
#include "level/popup_manager.h"
#include "level/retry_menu.h"
#include "level/score_handler.h"
#include "level/sequence_handler.h"
#include "level/stats_sheet.h"
#include "level/timer.h"
#include "level/wave_clear.h"
#include "level/wave_num.h"
#include "persistence/options_manager.h"
#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/world.h"
#include "player/player_controller.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

// The first manager created holds this; a later one destroys its own entity. Code that sets the
// sound manager's game-over flag checks it first, so that a duplicate cannot change the flag.
Ref<GameManager> GameManager::_instance;

namespace {
// Each of these services may be absent, so callers test the pointer before using it.
StatManager* Stats() { return StatManager::instance(); }
SoundManager* Sound() { return SoundManager::instance(); }
SceneGraph* Flow() { return SceneGraph::instance(); }
void Report(AnalyticsManager::ProgressionType type) { AnalyticsManager::ReportProgressionEvent(type); }
}  // namespace

const char* GameManager::StateName(GameState s) {
  switch (s) {
    case GameState::RSD_ANIM: return "RSD_ANIM";
    case GameState::GAMEPLAY: return "GAMEPLAY";
    case GameState::TRAN_WAV: return "TRAN_WAV";
    case GameState::GAMEOVER: return "GAMEOVER";
    case GameState::GAME_WIN: return "GAME_WIN";
  }
  return "?";
}

PlayerController* GameManager::Player() const { return _pc.Get(); }

// The scene flow decides the mode; a level started without one plays as arcade.
bool GameManager::IsArcadeMode() {
  const SceneGraph* flow = Flow();
  return !flow || flow->mode() == SceneGraph::Mode::ARCADE;
}

void GameManager::PostScore() const {
  if (SocialManager* social = SocialManager::instance())
    social->PostScoreToLeaderboard(World::Get().ActiveSceneName(), IsArcadeMode(), _playerPts, false);
}

AssetRef<AudioClip> GameManager::GetLevelMusic() const {
  // Only arcade mode lets the options replace the track; when ApplyMusixChange returns false,
  // levelMusic plays.
  if (IsArcadeMode())
    if (OptionsManager* om = OptionsManager::instance()) {
      AssetRef<AudioClip> chosen;
      if (om->ApplyMusixChange(chosen)) return chosen;
    }
  return levelMusic;
}

void GameManager::SetState(GameState s) {
  // Asking for the current state again emits no trace and leaves the sound alone, so
  // PlayerLeaveLevel can set GAMEOVER after a loss without effect.
  if (s == _state) return;
  // Traced before the assignment, while _state still holds the state being left.
  if (Trace::Enabled()) Trace::Emit("state", {{"from", StateName(_state)}, {"to", StateName(s)}});
  _state = s;
  if (_instance.Get() == this)
    if (SoundManager* snd = Sound()) snd->SetGameOver(s == GameState::GAMEOVER);
}

// Called from OnFirstFrame when the scene flow is not in arcade mode. A scene without a Progress
// or WaveNum entity simply skips that step.
void GameManager::SetStoryMode() {
  _arcadeMode = false;
  Report(AnalyticsManager::ProgressionType::LEVEL_START);
  if (Entity* progress = Entity::FindWithTag("Progress")) Entity::Destroy(progress);
  if (Entity* waveNum = Entity::FindWithTag("WaveNum"))
    if (WaveNum* wn = waveNum->GetComponent<WaveNum>()) wn->ConfigureForStoryMode(numWaves);
}

void GameManager::OnCreate() {
  if (!_instance) {
    _instance = this;
    LevelLink::Register(this, this);
  } else if (_instance.Get() != this) {
    Entity::Destroy(GetEntity());
  }
  Time::SetTargetFrameRate(60);
  Time::SetVSyncCount(1);
  if (SoundManager* snd = Sound()) {
    snd->StopAll();
    if (_instance.Get() == this) snd->SetGameOver(false);
  }
  LaneObject::SetNumberOfLanes(numLanes);
  if (isWideLayout) LaneObject::SetWideLaneLayout();

  // Assigned directly rather than through SetState, so the starting state emits no trace.
  _state = GameState::RSD_ANIM;
  _player = Entity::FindWithTag("Player");
  _pc = _player ? _player->GetComponent<PlayerController>() : nullptr;
  _ga = GetComponent<GenerationAlgorithm>();
  if (GenerationAlgorithm* ga = _ga.Get()) {
    ga->ConfigureLevelSettings(_arcadeMode, numLanes, numWaves);
    ga->ConnectPlayerController(_pc.Get());
  }
  // A level may lack any of these generators; later code prepares only the ones found here.
  _zGen = GetComponent<BorvakGenerator>();
  _pGen = GetComponent<PickupGenerator>();
  _rGen = GetComponent<RockGenerator>();
  _fGen = GetComponent<FallingGenerator>();
  _sGen = GetComponent<SplatterGenerator>();
  if (BorvakGenerator* z = _zGen.Get()) z->ga = _ga;
  // Generators stay off until InitWave, or until a finish plane is reached during the opening pan.
  for (const Ref<Generator>& g : generators)
    if (Generator* gen = g.Get()) gen->SetActive(false);

  _trans = GetComponent<Transition>();
  _pm = GetEntity()->AddComponent<PopupManager>();
  // The configured start wave counts only in arcade mode; a story level starts at wave 1.
  _wave = IsArcadeMode() ? _startWave : 1;
  if (isStationaryRSD)
    if (PlayerController* pc = _pc.Get()) pc->PlayerMakeStationary(true);
}

void GameManager::OnFirstFrame() {
  if (SoundManager* snd = Sound()) snd->StopAll();
  Timer::SetTimer(initialTime);
  ScoreHandler::ThawScore();
  if (IsArcadeMode()) _arcadeMode = true;
  else SetStoryMode();
  if (GenerationAlgorithm* ga = _ga.Get()) ga->ConfigureLevelSettings(true, numLanes, -1);
  if (Entity* bossEntity = Entity::FindWithTag("Boss")) {
    // Kept in _boss so that InitWave can still reach the boss after its entity has been switched
    // off below.
    _boss = bossEntity->GetComponent<Boss>();
    if (Boss* b = _boss.Get()) b->Deactivate();
    bossEntity->SetActive(false);
  }
  _perfectWave = true;
}

void GameManager::OnDestroyed() {
  // Only the registered manager clears the flag; a destroyed duplicate must not lift a game over
  // that belongs to the real one.
  if (_instance.Get() == this)
    if (SoundManager* snd = Sound()) snd->SetGameOver(false);
  LevelLink::Unregister(this);
}

void GameManager::TranslateTagged(std::string_view tag, Vec3 delta) {
  // SetStationaryActive uses the same buffer, so neither method may be called from inside the
  // other's loop.
  _tagged.clear();
  Entity::FindAllWithTag(tag, _tagged);
  for (Entity* e : _tagged) e->transform.Translate(delta);
}

void GameManager::SetStationaryActive(bool active) {
  _tagged.clear();
  Entity::FindAllWithTag("Stationary", _tagged);
  for (Entity* e : _tagged)
    if (StationaryObject* so = e->GetComponent<StationaryObject>()) so->SetActive(active);
}

// The blocks run in order and each tests the state afresh, so a win found in the first block
// already moves the player in the GAME_WIN or TRAN_WAV block of the same frame.
void GameManager::OnStep() {
  PlayerController* pc = _pc.Get();
  Entity* player = _player.Get();
  const float step = Time::StepLength();

  if (!_playerActive) {
    if (_state == GameState::RSD_ANIM) {
      if (pc) pc->PlayerFreeze();
      translation = Vec2(0, -1) * step * panSpeedStart;
      if (player) player->transform.Translate(Vec3(translation));
      TranslateTagged("Stationary", Vec3(translation));
      if (!isStationaryRSD) SetStationaryActive(false);

      _pregenTimer += step;
      // One generator is asked for spares each time pregenOffsetTime has passed, which spreads the
      // cost of making them over the pan. With three generators the order is 0, 1, 2, 0.
      if (!generators.empty() && _pregenTimer > pregenOffsetTime) {
        const std::size_t i = static_cast<std::size_t>(_pregenCounter) % generators.size();
        if (Generator* g = generators[i].Get()) g->Pregenerate();
        ++_pregenCounter;
        if (IncomingManager* im = IncomingManager::instance()) im->Pregenerate();
        _pregenTimer = 0;
      }

      // The pan ends once the player has dropped below playerStart. Without a player entity the
      // condition is never met and the level stays in RSD_ANIM.
      if (player && player->transform.Position().y < playerStart) {
        // Must come before the music below, because the IsBossWave test there asks about the wave
        // configured here.
        InitWave(_wave);
        SetState(GameState::GAMEPLAY);
        _playerActive = true;
        if (pc) {
          if (isStationaryRSD) pc->PlayerRemoveStationary(true);
          pc->PlayerThaw();
        }
        if (StatManager* sm = Stats()) {
          sm->startSnapshot();
          sm->stampTimeStart();
          // Read before this run can store a score of its own, so that WinSeqEnd can show the
          // result against the earlier best.
          _bestBefore = sm->retrieveHighScore(World::Get().ActiveSceneName());
        }
        if (SoundManager* snd = Sound()) {
          snd->StopAll();
          snd->PlayGameMusic(GetLevelMusic());
          // A level that starts in a boss phase (a late start wave) keeps the boss music the wave began.
          if (GenerationAlgorithm* ga = _ga.Get(); ga && ga->IsBossWave()) snd->PlayGameMusic(ga->bossMusix);
        }
        if (!isStationaryRSD) SetStationaryActive(true);
      }
    }
    // A glitch ending raised inside the won wave leaves the level over: no next wave, no victory.
    if (!_playerActive && _waveWin && _state != GameState::GAMEOVER && !(pc && pc->PlayerMoving())) {
      // Cleared first, so that each won wave is handled once.
      _waveWin = false;
      // PlayerWinWave has already raised _wave. With numWaves at 3, winning wave 2 leaves 3 and
      // pans on, while winning wave 3 leaves 4 and ends a story level. Arcade mode always goes on.
      if (_wave <= numWaves || _arcadeMode) {
        SetState(GameState::TRAN_WAV);
        if (pc) pc->PlayerFreeze();
      } else {
        SetState(GameState::GAME_WIN);
        if (SoundManager* snd = Sound()) snd->PlayGameWinSound();
        // Ends the time bonus that PlayerWinWave started, before the total is stored as a high
        // score.
        StopScoreCount();
        ScoreHandler::FreezeScore();
        Timer::StopTimer();
        if (StatManager* sm = Stats()) sm->setIfHighScore(World::Get().ActiveSceneName(), _playerPts);
        if (!suppressVictory) WinHandler::StartSequence();
      }
    }
  }

  if (_state == GameState::GAME_WIN) {
    const bool up = pc ? pc->DoesPlayerMoveUp() : true;
    translation = Vec2(0, up ? 1.0f : -1.0f) * step * playerSpeedWin;
    if (player) player->transform.TranslateLocal(Vec3(translation));
    if (Transition* t = _trans.Get(); t && t->IsFinished()) {
      if (_arcadeMode) ReturnToMenu();
      else if (SceneGraph* flow = Flow()) flow->StoryGraphAdvance();
    }
  }

  if (_state == GameState::GAMEOVER) {
    // The transition is started by StatDisplayEnd or PlayerLeaveLevel, and the exit waits here for
    // its end. This may be reached on several frames; BeginExit ignores all but the first.
    if (Transition* t = _trans.Get(); t && t->IsFinished()) ReturnToMenu();
  }

  if (_state == GameState::TRAN_WAV) {
    const bool up = pc ? pc->DoesPlayerMoveUp() : true;
    // Pans against the direction of play: a player who moves up is carried down. Stationary and
    // rock entities get the same translation, so they keep their places relative to the player.
    translation = Vec2(0, up ? -1.0f : 1.0f) * step * panSpeedWin;
    if (player) player->transform.Translate(Vec3(translation));
    if (pc) pc->PlayerFreeze();
    TranslateTagged("Stationary", Vec3(translation));
    TranslateTagged("Rock", Vec3(translation));
    // Arrival is accepted within one frame's movement, since an exact match could be stepped over.
    // A step of 0.02 at a pan speed of 5 moves 0.1, so any distance below 0.1 counts.
    if (player && std::abs(player->transform.Position().y - playerStart) < translation.Length()) {
      WaveClear::Hide();
      InitWave(_wave);
      _playerActive = true;
      SetState(GameState::GAMEPLAY);
      if (pc) pc->PlayerThaw();
      newWaveBeginning.Raise();
      // Pairs with the stampTimeStop in PlayerWinWave, which leaves the pan between waves outside
      // the stamped span.
      if (StatManager* sm = Stats()) sm->stampTimeStart();
    }
  }
}

// Switches the generators on, configures the wave, prepares each generator the level has, and then
// starts the clock and the slow count. OnStep calls it after both the opening pan and the pan
// between waves.
void GameManager::InitWave(int wave) {
  for (const Ref<Generator>& g : generators)
    if (Generator* gen = g.Get()) {
      gen->SetActive(true);
      gen->remaining = -1;
    }
  if (GenerationAlgorithm* ga = _ga.Get()) {
    ga->ConfigureWaveProperties(wave);
    if (_zGen) ga->PrepareBorvakGenerator(_zGen);
    if (_rGen) ga->PrepareRockGenerator(_rGen);
    if (_pGen) ga->PreparePickupGenerator(_pGen);
    if (_fGen) ga->PrepareFallingGenerator(_fGen);
    if (_sGen) ga->PrepareSplatterGenerator(_sGen);
    if (ga->IsBossWave())
      if (Boss* b = _boss.Get()) b->Activate();
  }
  // Wave 1 sets the clock, and later waves add to it. An arcade level starting at wave 3 already
  // has initialTime from OnFirstFrame, so 60 with a timePerWave of 30 gives 90.
  if (wave == 1) Timer::SetTimer(initialTime);
  else Timer::AddTime(timePerWave);
  Timer::StartTimer();
  if (Trace::Enabled()) Trace::Emit("wave_started", {{"wave", wave}});
  // The old count, perhaps the time bonus of the last wave, must stop first, or two would pay at
  // once. A slowScoreCountRate of 4 then gives one point every 0.25 seconds.
  StopScoreCount();
  _coScoreCount = StartRoutine(ScoreCounting(1.0f / slowScoreCountRate));
}

// One handle serves both the slow count and the time bonus. Clearing it makes a second call do
// nothing.
void GameManager::StopScoreCount() {
  if (_coScoreCount) StopRoutine(_coScoreCount);
  _coScoreCount = {};
}

void GameManager::StopAndResetGenerators() {
  for (const Ref<Generator>& g : generators)
    if (Generator* gen = g.Get()) {
      // Deactivation has to come before Reset: PickupGenerator::SetActive can preload its clock
      // even when switching off, and Reset then sets it back to zero.
      gen->SetActive(false);
      gen->Reset();
    }
}

// Closes the wave but leaves the state at GAMEPLAY; OnStep changes it once the player has stopped.
// During the opening pan it only starts generators early, so no win is recorded and _wave stays
// the same.
void GameManager::PlayerWinWave() {
  if (_state == GameState::RSD_ANIM) {
    // A finish plane reached during the start animation starts generating at once.
    GenerationAlgorithm* ga = _ga.Get();
    if (BorvakGenerator* z = _zGen.Get()) {
      if (ga) {
        ga->ConfigureWaveProperties(_wave);
        ga->PrepareBorvakGenerator(_zGen);
      }
      z->SetImmediateGen();
      z->SetActive(true);
      z->remaining = -1;
    }
    if (RockGenerator* r = _rGen.Get()) {
      if (ga) ga->PrepareRockGenerator(_rGen);
      // Reads the rock interval in force at the time of the call, so it follows
      // PrepareRockGenerator. An interval of 5 at the default scale of 0.8 preloads the clock with
      // 4.
      r->SetImmediateGen();
      r->SetActive(true);
      r->remaining = -1;
    }
    if (FallingGenerator* f = _fGen.Get()) {
      if (ga) ga->PrepareFallingGenerator(_fGen);
      f->SetActive(true);
      f->remaining = -1;
    }
    if (SplatterGenerator* sg = _sGen.Get()) {
      if (ga) ga->PrepareSplatterGenerator(_sGen);
      sg->SetActive(true);
      sg->remaining = -1;
    }
    return;
  }
  if (_state == GameState::GAMEOVER) return;
  if (Trace::Enabled()) Trace::Emit("wave_won", {{"wave", _wave}, {"perfect", _perfectWave}});
  Timer::StopTimer();
  StopScoreCount();
  const float remaining = Timer::GetRemainingTime();
  // The more time is left, the faster the bonus pays. With 30 seconds left on wave 2 it pays 20
  // points every 1/18 second. The test for a positive rest also avoids a division by zero, and
  // _wave must still be the number of the wave just won.
  if (remaining > 0) _coScoreCount = StartRoutine(SuperScoreCounting(_wave * 10, (1.0f / (remaining / 5.0f)) / 3.0f));

  _playerActive = false;
  if (PlayerController* pc = _pc.Get()) pc->PlayerFreeze();
  _waveWin = true;
  StopAndResetGenerators();
  // The last wave of a story level skips the wave-clear sequence, because OnStep goes on to
  // GAME_WIN instead.
  if (_arcadeMode || _wave != numWaves) {
    WaveClear::StartSequence(_wave, _perfectWave);
    if (SoundManager* snd = Sound()) {
      if (_perfectWave) snd->PlayPerfectWaveSound(waveClearOverride);
      else snd->PlayWaveClearSound(waveClearOverride);
    }
  }
  // Reset for the next wave only after the trace, the sequence and the sound have used the old
  // value.
  _perfectWave = true;
  _wave += 1;
  waveCompleteEvent.Raise();
  destroyObjects.Raise();
  if (StatManager* sm = Stats()) sm->stampTimeStop();
  if (IncomingManager* im = IncomingManager::instance()) im->CleanupIndicators();
  if (Boss* b = _boss.Get()) b->Deactivate();
}

// Works only from GAMEPLAY, so a second fatal hit, or one during a pan, changes nothing. The state
// is set before the score is posted: from then on AddPoints refuses points, and a count still
// running cannot alter the total.
void GameManager::LoseLevel(bool setPlayerInvisible, const char* reason) {
  if (_state != GameState::GAMEPLAY) return;
  SetState(GameState::GAMEOVER);
  if (Trace::Enabled()) Trace::Emit("game_over", {{"reason", reason}});
  _lossReason = reason;
  gameOverSequenceBegins.Raise();
  _playerActive = false;
  if (PlayerController* pc = _pc.Get()) {
    pc->PlayerDeactivate();
    if (SoundManager* snd = Sound()) snd->PlayGameOverSound({});
    if (setPlayerInvisible) pc->PlayerSetInvisible();
  }
  if (!_arcadeMode) Report(AnalyticsManager::ProgressionType::LEVEL_FAIL);
  PostScore();
  if (StatManager* sm = Stats()) sm->setIfHighScore(World::Get().ActiveSceneName(), _playerPts);
  GameOverHandler::StartSequence();
  if (StatManager* sm = Stats()) sm->stampTimeStop();
}

void GameManager::AddTime(int timeBonus) { Timer::AddTime(timeBonus); }

// Unlike LoseLevel, this ends the level from any state and starts no game-over sequence itself.
// Clearing _waveWin drops a win that OnStep has not yet acted on.
void GameManager::PlayerGlitchLevel() {
  _playerActive = false;
  _waveWin = false;
  // Tested before SetState, so a level that is already over does not report a second end.
  if (_state != GameState::GAMEOVER && Trace::Enabled()) Trace::Emit("game_over", {{"reason", "glitch"}});
  SetState(GameState::GAMEOVER);
  if (PlayerController* pc = _pc.Get()) {
    pc->PlayerDeactivate();
    pc->PlayerSetInvisible();
  }
  if (StatManager* sm = Stats()) sm->stampTimeStop();
  StopScoreCount();
  ScoreHandler::FreezeScore();
  Timer::StopTimer();
}

// Clears the field after the game-over sequence, then splits by mode: arcade goes on to the stats
// sheet, story to the retry menu.
void GameManager::GameOverSeqEnd() {
  StopAndResetGenerators();
  if (IncomingManager* im = IncomingManager::instance()) im->CleanupIndicators();
  if (PlayerController* pc = _pc.Get()) pc->PlayerSetInvisible();
  if (Boss* b = _boss.Get()) b->Deactivate();
  destroyObjects.Raise();
  gameOverSequenceEnded.Raise();
  if (_arcadeMode) {
    WinSeqEnd();
    return;
  }
  if (SoundManager* snd = Sound()) snd->PlayRetrySound();
  Entity* canvas = Entity::Find("RetryGameCanvas");
  RetryMenu* menu = canvas ? canvas->GetComponent<RetryMenu>() : nullptr;
  // With no menu to offer a retry, the level is left as if the player had given up.
  if (!menu) {
    PlayerLeaveLevel();
    return;
  }
  GameOverHandler::Hide();
  menu->ActivateRetryMenu();
}

// Shared by a win and by an arcade loss. Without a stat manager the sheet gets a default snapshot,
// and without a sheet the level moves straight on to its exit.
void GameManager::WinSeqEnd() {
  destroyObjects.Raise();
  const SnapshotData snapshot = Stats() ? Stats()->measureSnapshot() : SnapshotData{};
  Entity* canvas = Entity::Find("PostGameCanvas");
  StatsSheet* sheet = canvas ? canvas->GetComponent<StatsSheet>() : nullptr;
  if (!sheet) {
    StatDisplayEnd();
    return;
  }
  sheet->UpdateStatDisplay(_playerPts, snapshot);
  sheet->ShowBest(_playerPts, _bestBefore);
  WinHandler::Hide();
  sheet->ActivateStatDisplay();
}

// With a Transition this only starts it, and OnStep leaves the level once it has finished. The
// IsTransitioning test keeps a second call from starting it again.
void GameManager::StatDisplayEnd() {
  if (Transition* t = _trans.Get()) {
    if (!t->IsTransitioning()) t->StartTransition();
    return;
  }
  if (_arcadeMode) ReturnToMenu();
  else if (SceneGraph* flow = Flow()) flow->StoryGraphAdvance();
}

void GameManager::PlayerLeaveLevel() {
  // A level left while not yet over is scored here; LoseLevel does its own scoring, so a loss is
  // not posted twice.
  if (_state != GameState::GAMEOVER) {
    PostScore();
    if (StatManager* sm = Stats()) sm->setIfHighScore(World::Get().ActiveSceneName(), _playerPts);
    if (Trace::Enabled()) Trace::Emit("game_over", {{"reason", "left"}});
  }
  SetState(GameState::GAMEOVER);
  // The flag limits the quit report to one, however often the player asks to leave.
  if (!_arcadeMode && !_quitReported) {
    Report(AnalyticsManager::ProgressionType::LEVEL_QUIT);
    _quitReported = true;
  }
  if (Transition* t = _trans.Get()) t->StartTransition();
  else ReturnToMenu();
}

void GameManager::RecordHighScore() {
  if (StatManager* sm = Stats()) sm->setIfHighScore(World::Get().ActiveSceneName(), _playerPts);
}

void GameManager::PlayerRestartLevel() {
  PostScore();
  if (StatManager* sm = Stats()) sm->setIfHighScore(World::Get().ActiveSceneName(), _playerPts);
  if (IncomingManager* im = IncomingManager::instance()) im->CleanupIndicators();
  RestartCurrent();
}

// The steps both ways out of a level share; false when a way out was already taken.
bool GameManager::BeginExit() {
  if (_exitRequested) return false;
  _exitRequested = true;
  // Statistics are written here, so high scores must be recorded before an exit is requested, as
  // PlayerRestartLevel does.
  if (StatManager* sm = Stats()) sm->Save(StatManager::DATA_FILE_NAME);
  Timer::StopTimer();
  StopScoreCount();
  StopAndResetGenerators();
  return true;
}

void GameManager::ReturnToMenu() {
  if (!BeginExit()) return;
  // Without a scene flow there is no menu to go to: the level stays as it is. A quit the level has reported
  // is not reported a second time on the way to the menu.
  if (SceneGraph* flow = Flow()) flow->ReturnToMenu(!_quitReported);
}

void GameManager::RestartCurrent() {
  if (!BeginExit()) return;
  // Without a scene flow the active scene is loaded again by name; a scene with no name is not
  // reloaded.
  if (SceneGraph* flow = Flow()) flow->RestartCurrent();
  else if (!World::Get().ActiveSceneName().empty()) World::Get().RequestLoad(World::Get().ActiveSceneName());
}

// Destroys the registered manager, which need not be the one this is called on, while the
// generators stopped are this one's own.
void GameManager::KillYourself() {
  StopAndResetGenerators();
  if (GameManager* gm = _instance.Get()) Entity::Destroy(gm->GetEntity());
}

void GameManager::ForcePause() {
  if (_state == GameState::GAMEOVER || _state == GameState::GAME_WIN) return;
  // A request that arrives while a pause is still being applied is dropped.
  if (_backgroundPauseInProgress) return;
  _backgroundPauseInProgress = true;
  PauseHandler::ForcePause();
  _backgroundPauseInProgress = false;
}

void GameManager::BackgroundPause(bool pause) {
  if (pause) ForcePause();
}
// Losing the app or its focus pauses the level, but getting it back resumes nothing here.
void GameManager::OnAppPause(bool paused) {
  if (paused) ForcePause();
}
void GameManager::OnAppFocus(bool focused) {
  if (!focused) ForcePause();
}

// ---- Points ----

bool GameManager::AddPoints(int points, const char* reason) {
  // Refuses points once the level is won or lost. The event methods below ignore the result and
  // simply show the unchanged total.
  if (_state == GameState::GAMEOVER || _state == GameState::GAME_WIN) return false;
  _playerPts += points;
  if (Trace::Enabled()) Trace::Emit("points", {{"delta", points}, {"total", _playerPts}, {"reason", reason}});
  return true;
}

// The points are added before UpdateScore so that the display gets the new total; the other
// scoring events keep this order.
void GameManager::BorvakDodged() {
  GeneratePointsPopupOnPlayer(borvakDodgePoints);
  AddPoints(borvakDodgePoints, "borvak_dodge");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
  if (StatManager* sm = Stats()) sm->addBorvakDodge();
}

void GameManager::RockDodged() {
  GeneratePointsPopupOnPlayer(rockDodgePoints);
  AddPoints(rockDodgePoints, "rock_dodge");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
  if (StatManager* sm = Stats()) sm->addRockDodge();
}

// Counted in the statistics only; unlike the other dodges it earns no points and shows no popup.
void GameManager::SplatterDodged() {
  if (StatManager* sm = Stats()) sm->addSplatterDodge();
}

void GameManager::CloseCall() {
  CreatePopupOnPlayer(popupCloseCall);
  AddPoints(closeCallPoints, "close_call");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
  if (StatManager* sm = Stats()) sm->addCloseCall();
}

void GameManager::BorvakHit() {
  _perfectWave = false;
  GeneratePointsPopupOnPlayer(borvakHitPoints);
  AddPoints(borvakHitPoints, "borvak_hit");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
  borvakHit.Raise();
}

// Costs the perfect wave but no points.
void GameManager::RockHit() { _perfectWave = false; }

void GameManager::SplatterHit() {
  _perfectWave = false;
  GeneratePointsPopupOnPlayer(splatterHitPoints);
  AddPoints(splatterHitPoints, "splatter_hit");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
}

// Takes its own popup, so a pickup can show one for a value that GeneratePointsPopupOnPlayer has
// no template for.
void GameManager::PickedUpPickupPicklePecking(int pickupPts, const Template& popup) {
  pickupEvent.Raise();
  CreatePopupOnPlayer(popup);
  AddPoints(pickupPts, "pickup");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
}

void GameManager::PickedUpPickupPicklePecking(int pickupPts) {
  pickupEvent.Raise();
  GeneratePointsPopupOnPlayer(pickupPts);
  AddPoints(pickupPts, "pickup");
  ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
}

void GameManager::PlayerDodge(int /*direction*/) {
  if (StatManager* sm = Stats()) sm->addPlayerDodge();
}

void GameManager::PlayerAdvance() {
  if (StatManager* sm = Stats()) sm->addPlayerAdvance();
}

// ---- Popups ----

void GameManager::GeneratePointsPopupOnPlayer(int points) {
  // Only these four values have a popup. Any other amount, such as 250, shows none, though the
  // caller still adds the points.
  switch (points) {
    case 100: CreatePopupOnPlayer(popupPlus100); break;
    case 500: CreatePopupOnPlayer(popupPlus500); break;
    case -100: CreatePopupOnPlayer(popupMinus100); break;
    case -500: CreatePopupOnPlayer(popupMinus500); break;
    default: break;
  }
}

void GameManager::CreatePopupOnPlayer(const Template& tpl) {
  if (!tpl) return;
  // Without a player the popup is placed from the origin.
  const Vec2 player = _player ? _player->transform.Position().XY() : Vec2{};
  const Vec2 at = _popupStack.Place(player, Time::GameTime());
  // Without a popup manager the popup is instantiated directly in the world instead.
  if (PopupManager* pm = _pm.Get()) pm->CreatePopup(tpl, at, 0);
  else World::Get().Instantiate(*tpl, {at.x, at.y, 0}, 0.0f);
}

void GameManager::RegisterPopup(const Template& tpl) {
  if (PopupManager* pm = _pm.Get(); pm && tpl) pm->Pregenerate(tpl);
}

// ---- Count routines ----

Routine GameManager::ScoreCounting(float delayTimeSecs) {
  // Has no end of its own and runs until StopScoreCount. Each pass pays before it waits, so the
  // first point does not take a full delay.
  for (;;) {
    AddPoints(1, "count");
    ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
    co_await WaitSeconds{delayTimeSecs};
  }
}

// Also runs until it is stopped: by InitWave when the next wave begins, by OnStep on a win, or by
// an exit. The count is fixed at the start, so raising _wave afterwards does not change it.
Routine GameManager::SuperScoreCounting(int count, float delayTimeSecs) {
  for (;;) {
    AddPoints(count, "bonus");
    ScoreHandler::UpdateScore(static_cast<float>(_playerPts));
    co_await WaitSeconds{delayTimeSecs};
  }
}

}  // namespace borvak
