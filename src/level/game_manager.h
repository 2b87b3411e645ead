#pragma once
// The controller of one play of a level: lane layout, the start animation with pregeneration, waves and
// the pan between them, win and loss, the end-of-level flows, the points and the popups. One per level
// scene; the state machine runs every physics step. Calls into services a scene does not have are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "core/level_link.h"
#include "level/popup_stack.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/entity_template.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Boss;
class BorvakGenerator;
class Entity;
class FallingGenerator;
class GenerationAlgorithm;
class Generator;
class PickupGenerator;
class PlayerController;
class PopupManager;
class RockGenerator;
class SplatterGenerator;
class Transition;

class GameManager : public Component, public LevelLink {
 public:
  using GameState = LevelState;  // registered as "GameState"

  static GameManager* instance() { return _instance.Get(); }
  static const char* StateName(GameState s);

  // Level settings.
  int numLanes = 5;
  bool isWideLayout = false;
  int numWaves = 5;
  int initialTime = 30;
  int timePerWave = 45;
  AssetRef<AudioClip> levelMusic;
  AssetRef<AudioClip> waveClearOverride;
  bool suppressVictory = false;
  // Pan, start and speed settings.
  bool isStationaryRSD = true;
  float panSpeedStart = 3.5f;
  float panSpeedWin = 7.5f;
  float playerStart = -9.5f;
  float playerSpeedWin = 2.5f;
  std::vector<Ref<Generator>> generators;
  float pregenOffsetTime = 0.2f;
  // Popups.
  Template popupPlus100, popupPlus500, popupMinus100, popupMinus500, popupCloseCall;
  // Points.
  float slowScoreCountRate = 15;
  int borvakDodgePoints = 0;  // no default: the scene sets it
  int closeCallPoints = 250;
  int rockDodgePoints = 0;    // no default: the scene sets it
  int borvakHitPoints = -100;
  int splatterHitPoints = -100;

  Vec2 translation;

  // Queries.
  GameState State() const override { return _state; }
  bool PlayerActive() const override { return _playerActive; }
  void PlayerActive(bool set) { _playerActive = set; }
  static bool IsArcadeMode();
  bool IsArcadeLevel() const override { return IsArcadeMode(); }
  // Arcade levels begin at this wave instead of the first (for tests and benchmarks).
  static void SetStartWave(int wave) { _startWave = wave < 1 ? 1 : wave; }
  int GetCurrentWave() const override { return _wave; }
  void GetStoryState(bool& isStory, int& storyWaves) const {
    isStory = !_arcadeMode;
    storyWaves = numWaves;
  }
  int NumLanes() const override { return numLanes; }
  AssetRef<AudioClip> GetLevelMusic() const override;
  void SetLevelMusic(AssetRef<AudioClip> clip) { levelMusic = std::move(clip); }
  void SetArcadeMode() { _arcadeMode = true; }
  void SetStoryMode();
  int Points() const { return _playerPts; }
  bool IsPerfectWave() const { return _perfectWave; }
  PlayerController* Player() const;

  // Reports that end or advance the level.
  void PlayerWinWave() override;
  void PlayerDeadLevel(bool setPlayerInvisible) { LoseLevel(setPlayerInvisible, "killed"); }
  void PlayerDeadLevel(bool setPlayerInvisible, const char* reason) override { LoseLevel(setPlayerInvisible, reason); }
  void TimeExpired() { LoseLevel(false, "time"); }
  // Why the level was lost, as traced ("time", "deathplane", "killed", "boss"); empty while it is not.
  const char* LossReason() const { return _lossReason; }
  void AddTime(int timeBonus) override;
  void PlayerGlitchLevel() override;
  void GameOverSeqEnd();
  void WinSeqEnd();
  void StatDisplayEnd();
  void PlayerLeaveLevel();
  void PlayerRestartLevel();
  void ReturnToMenu();
  void RestartCurrent();
  void KillYourself() override;
  void RecordHighScore() override;
  void BackgroundPause(bool pause);

  // Points (handlers called by the player, the obstacles and the pickups).
  void BorvakDodged() override;
  void RockDodged() override;
  void SplatterDodged() override;
  void CloseCall() override;
  void BorvakHit() override;
  void RockHit() override;
  void SplatterHit() override;
  void PickedUpPickupPicklePecking(int pickupPts, const Template& popup) override;
  void PickedUpPickupPicklePecking(int pickupPts) override;
  void PlayerDodge(int direction) override;
  void PlayerAdvance() override;
  void IncrementPlayerPoints(int points) { AddPoints(points, "increment"); }

  // Popups.
  void GeneratePointsPopupOnPlayer(int points);
  void CreatePopupOnPlayer(const Template& tpl);
  void RegisterPopup(const Template& tpl) override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnStep() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void OnDestroyed() override;

 private:
  bool BeginExit();
  // To the leaderboard; the answer is not used.
  void PostScore() const;
  void SetState(GameState s);
  void LoseLevel(bool setPlayerInvisible, const char* reason);
  void InitWave(int wave);
  void StopScoreCount();
  void StopAndResetGenerators();
  void ForcePause();
  // Adds points only while the level is in play; false when they were refused.
  bool AddPoints(int points, const char* reason);
  void TranslateTagged(std::string_view tag, Vec3 delta);
  void SetStationaryActive(bool active);
  Routine ScoreCounting(float delayTimeSecs);
  Routine SuperScoreCounting(int count, float delayTimeSecs);

  static Ref<GameManager> _instance;
  static inline int _startWave = 1;

  Ref<BorvakGenerator> _zGen;
  Ref<PickupGenerator> _pGen;
  Ref<RockGenerator> _rGen;
  Ref<FallingGenerator> _fGen;
  Ref<SplatterGenerator> _sGen;
  Ref<GenerationAlgorithm> _ga;
  float _pregenTimer = 0;
  int _pregenCounter = 0;
  Ref<PopupManager> _pm;
  PopupStack _popupStack;
  Ref<Boss> _boss;
  bool _arcadeMode = false;
  int _wave = 1;
  GameState _state = GameState::RSD_ANIM;
  bool _playerActive = false;
  bool _waveWin = false;
  bool _perfectWave = true;
  Ref<Entity> _player;
  Ref<PlayerController> _pc;
  Ref<Transition> _trans;
  int _playerPts = 0;
  RoutineHandle _coScoreCount;
  bool _backgroundPauseInProgress = false;
  // Leaving is asked of the scene flow once; until it loads another scene the level stays as it is.
  bool _exitRequested = false;
  const char* _lossReason = "";
  int _bestBefore = -1;  // the level's best score when play began; -1 for none
  bool _quitReported = false;  // the level already told the analytics that the player left
  std::vector<Entity*> _tagged;  // reused by every pan step
};

}  // namespace borvak
