#pragma once
// The per-level brain of obstacle generation: difficulty curves to per-wave numbers, the Borvak lane-choice
// mode, a histogram of the lanes the player taps in, a filter against repetitive lane steps, and the boss
// cycle with its music and screen effect. Everything works in fixed arrays; nothing allocates after
// ConfigureLevelSettings.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class BorvakGenerator;
class FallingGenerator;
class InputManager;
class LoadContext;
class PickupGenerator;
class PlayerController;
class RockGenerator;
class SplatterGenerator;

struct DifficultyPoint {
  int wave = 0;
  float value = 0;
};

class GenerationAlgorithm : public Component {
 public:
  enum class BossState { BEFORE_FIRST_BOSS = 0, BOSS_TIME = 1, GOOVAKS_BORVAKS = 2, NORMAL_BORVAKS = 3 };

  static constexpr int PLAYER_SAMPLE_RING_BUFFER_LENGTH = 15;
  static constexpr std::uint8_t PLAYER_SAMPLE_RING_DEFAULT_VALUE = 255;
  static constexpr std::uint8_t DEFAULT_LANE_COUNT = 7;
  static constexpr int RUNS_RING_BUFFER_LENGTH = 5;
  // The scene check follows the herd this many waves: far beyond any wave a person reaches.
  static constexpr int CHECKED_WAVES = 200;

  std::vector<DifficultyPoint> zps_dps;
  std::vector<DifficultyPoint> speed_dps;
  std::vector<DifficultyPoint> crack_dps;
  float crackDevDiv = 2.5f;
  std::vector<DifficultyPoint> fallingDiff_dps;
  std::vector<DifficultyPoint> fallingSpeed_dps;
  float fallingDevDiv = 2.5f;
  bool goovakOnlyBoss = false;
  int firstBossWave = 30;
  int bossWaveInterval = 5;
  float bossDecreaseZPS = 0.3f;
  float bossDecreaseSpeed = 0.5f;
  AssetRef<AnimController> goovakOverride;
  AssetRef<AudioClip> bossMusix;
  float beforeBossFadeTime = 3.5f;

  bool IsBossWave() const { return _bossState == BossState::BOSS_TIME; }
  BossState GetBossState() const { return _bossState; }
  int GetWave() const { return _wave; }

  void ConfigureLevelSettings(bool isArcadeMode, int maxLanes, int maxWave);
  void ConnectPlayerController(PlayerController* playerController);
  void ConfigureWaveProperties(int currWave);
  void PrepareBorvakGenerator(Ref<BorvakGenerator>& zGen);
  void PrepareRockGenerator(Ref<RockGenerator>& rGen);
  void PrepareFallingGenerator(Ref<FallingGenerator>& fGen);
  void PrepareSplatterGenerator(Ref<SplatterGenerator>& sGen);
  void PreparePickupGenerator(Ref<PickupGenerator>& pGen);
  int GetPlayerBiasBorvakLane();
  bool IsLaneFeasible(int prospectLane);
  int GetRunsHistoryDiff(int pastDist) const;
  void UpdateRunsTracking(int approvedLane, int approvedDiff);
  static float DetermineDifficulty(int wave, const std::vector<DifficultyPoint>& diffPoints);
  void SamplePlayerLocation();
  // The phase of the boss cycle a wave falls in, counted from the first boss wave without walking there.
  BossState CyclePhase(int wave) const;
  // Refuses a cycle that divides by zero (bossWaveInterval) and a herd that thins to nothing or less at some
  // wave, which the Borvak generator would answer with one animal every frame.
  bool CheckLoaded(LoadContext& ctx) const;

 private:
  void EnableBossEffect(bool enable);
  void EnterBossPhase();
  void PlayLevelMusic();
  void FadeBeforeBoss();

  bool _arcadeMode = false;
  int _wave = 0;
  int _maxWave = -1;
  int _maxLanes = -1;
  Ref<PlayerController> _pc;
  Ref<InputManager> _input;
  int _playerSampleRingIdx = 0;
  std::array<std::uint8_t, PLAYER_SAMPLE_RING_BUFFER_LENGTH> _playerSampleRingBuffer{};
  std::vector<std::uint8_t> _playerSampleLaneCounts;
  std::vector<float> _playerSampleLaneHist;
  bool _runsFilterActive = false;
  int _runsRingIdx = 0;
  std::array<std::uint8_t, RUNS_RING_BUFFER_LENGTH> _runsDiffRingBuffer{};
  int _lastLaneApproved = 0;
  BossState _bossState = BossState::BEFORE_FIRST_BOSS;
};

}  // namespace borvak
