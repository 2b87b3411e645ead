/*
 * Turns the wave number into settings for the generators and steers their choice of lanes.
 * ConfigureWaveProperties records the wave and moves the boss cycle on, and the Prepare methods
 * then read `_wave` and `_bossState`, so it has to run before them. Two ring buffers serve lane
 * choice while the wave runs: the player's lanes, sampled on taps, weight the biased lane, and the
 * steps between approved lanes let IsLaneFeasible refuse monotonous runs. CheckLoaded tests the
 * rate curve beforehand, since the Borvak generator divides by it.
 */
#include "generation/generation_algorithm.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/effect_link.h"
#include "core/input_manager.h"
#include "core/lane_object.h"
#include "core/level_link.h"
#include "generation/borvak_generator.h"
#include "generation/falling_generator.h"
#include "generation/rock_generator.h"
#include "generation/splatter_generator.h"
#include "player/player_controller.h"
#include "platform/entity.h"
#include "platform/load_context.h"
#include "platform/random.h"

namespace borvak {

float GenerationAlgorithm::DetermineDifficulty(int wave, const std::vector<DifficultyPoint>& diffPoints) {
  if (diffPoints.empty()) return 0;
  const std::size_t n = diffPoints.size();
  // With no later point both ends stay on the last one, whose value then holds for the remaining
  // waves. The search takes the first point past `wave`, so the points must be in rising order of
  // wave.
  const DifficultyPoint* prev = &diffPoints[n - 1];
  const DifficultyPoint* next = prev;
  for (std::size_t i = 1; i < n; ++i)
    if (diffPoints[i].wave > wave) {
      prev = &diffPoints[i - 1];
      next = &diffPoints[i];
      break;
    }
  // The divisor is the next point's wave itself, so a segment climbs slower than a straight line and jumps
  // at its end; the levels are tuned to that curve.
  float t = static_cast<float>(wave - prev->wave) / static_cast<float>(next->wave);
  // Before the first point the numerator is negative, and the clamp holds the first value.
  t = std::clamp(t, 0.0f, 1.0f);
  // With points (wave 2, 1.0) and (wave 10, 2.0), wave 6 gives t = 4 / 10 and the value 1.4; wave
  // 9 gives 1.7, and wave 10 jumps to 2.0.
  return prev->value + (next->value - prev->value) * t;
}

void GenerationAlgorithm::ConfigureLevelSettings(bool isArcadeMode, int maxLanes, int maxWave) {
  _arcadeMode = isArcadeMode;
  _maxLanes = maxLanes;
  _maxWave = maxWave;
  const std::size_t lanes = static_cast<std::size_t>(std::max(maxLanes, 0));
  _playerSampleLaneHist.assign(lanes, 0.0f);
  // Counts and ring are cleared together: SamplePlayerLocation lowers the count of the sample it
  // overwrites, so an old sample left in the ring would take away from a count that no longer
  // includes it.
  _playerSampleLaneCounts.assign(lanes, 0);
  _playerSampleRingBuffer.fill(PLAYER_SAMPLE_RING_DEFAULT_VALUE);
}

void GenerationAlgorithm::ConnectPlayerController(PlayerController* playerController) {
  _pc = playerController;
  if (!playerController) return;
  InputManager* input = playerController->PlayerGetInputManager();
  _input = input;
  // The player's lane is thus sampled once per tap, not at a steady rate.
  if (input) input->tapEvent.Subscribe(this, &GenerationAlgorithm::SamplePlayerLocation);
}

void GenerationAlgorithm::EnableBossEffect(bool enable) {
  EffectLink* fx = EffectLink::Current();
  if (!fx) return;
  if (enable) fx->StartBossEffect();
  else fx->EndBossEffect();
}

void GenerationAlgorithm::EnterBossPhase() {
  _bossState = BossState::BOSS_TIME;
  if (SoundManager* snd = SoundManager::instance()) snd->PlayGameMusic(bossMusix);
  EnableBossEffect(true);
}

void GenerationAlgorithm::PlayLevelMusic() {
  const LevelLink* level = LevelLink::Current();
  SoundManager* snd = SoundManager::instance();
  if (level && snd) snd->PlayGameMusic(level->GetLevelMusic());
}

void GenerationAlgorithm::FadeBeforeBoss() {
  if (SoundManager* snd = SoundManager::instance()) snd->FadeGameMusic(beforeBossFadeTime);
}

GenerationAlgorithm::BossState GenerationAlgorithm::CyclePhase(int wave) const {
  if (goovakOnlyBoss || wave < firstBossWave) return BossState::BEFORE_FIRST_BOSS;
  // With the first boss at wave 10 and an interval of 5, waves 10 to 14 are boss time, 15 to 19
  // Goovaks, 20 to 24 normal, and 25 is a boss again. ConfigureWaveProperties steps through the
  // same order, and the two must stay in agreement. The max keeps an interval of 0 from dividing
  // by zero.
  switch (((wave - firstBossWave) / std::max(bossWaveInterval, 1)) % 3) {
    case 0: return BossState::BOSS_TIME;
    case 1: return BossState::GOOVAKS_BORVAKS;
    default: return BossState::NORMAL_BORVAKS;
  }
}

void GenerationAlgorithm::ConfigureWaveProperties(int currWave) {
  if (!_arcadeMode) return;
  // Recorded before the returns below, because the Prepare methods read the curves at this wave
  // even where the boss cycle does not move. Outside arcade mode the wave already held stays in
  // use.
  _wave = currWave;
  if (goovakOnlyBoss) return;
  // The music fades during the wave before the boss, so that the boss music can start on the next.
  if (currWave + 1 == firstBossWave) {
    FadeBeforeBoss();
    return;
  }
  if (currWave == firstBossWave) {
    EnterBossPhase();
    return;
  }
  if (currWave < firstBossWave) return;
  const int interval = std::max(bossWaveInterval, 1);
  if (_bossState == BossState::BEFORE_FIRST_BOSS) {
    // A level started past the first boss wave joins the cycle where it stands, as if it had played there.
    const BossState phase = CyclePhase(currWave);
    // Boss time needs its music and screen effect as well as the state. Joining replaces the
    // normal step for this wave, so a level started exactly on a change of phase does not move on
    // twice.
    if (phase == BossState::BOSS_TIME) EnterBossPhase();
    else _bossState = phase;
  } else if ((currWave - firstBossWave) % interval == 0) {
    // The end of boss time also has to switch off the effect and bring back the level's music,
    // both of which EnterBossPhase changed.
    switch (_bossState) {
      case BossState::BOSS_TIME:
        EnableBossEffect(false);
        PlayLevelMusic();
        _bossState = BossState::GOOVAKS_BORVAKS;
        break;
      case BossState::NORMAL_BORVAKS:
        EnterBossPhase();
        break;
      default:
        _bossState = BossState::NORMAL_BORVAKS;
        break;
    }
    return;
  }
  // With the first boss at 10 and an interval of 5, this fades at wave 24, ahead of the boss at
  // 25. A level that has just joined the cycle at wave 24 gets here too.
  if (_bossState == BossState::NORMAL_BORVAKS && (currWave + 1 - firstBossWave) % interval == 0) FadeBeforeBoss();
}

bool GenerationAlgorithm::CheckLoaded(LoadContext& ctx) const {
  if (!GetComponent<BorvakGenerator>()) return true;  // nothing divides by the curve
  for (int wave = 1; wave <= CHECKED_WAVES; ++wave) {
    // CyclePhase works from the wave alone, so future waves can be tested without touching
    // `_bossState`.
    const bool boss = CyclePhase(wave) == BossState::BOSS_TIME;
    const float zps = DetermineDifficulty(wave, zps_dps) - (boss ? bossDecreaseZPS : 0.0f);
    // A NaN fails here too. A negative rate would make `_spz` negative, which the saved time
    // exceeds on every frame; a rate of 0 would make it infinite, and no animal would come.
    if (zps > 0) continue;
    ctx.fieldPath = {"zps_dps"};
    std::string why = "the Borvak a second come to " + std::to_string(zps) + " at wave " + std::to_string(wave);
    if (boss) why += " (a boss wave, less bossDecreaseZPS " + std::to_string(bossDecreaseZPS) + ")";
    return ctx.Fail(why + "; they must stay above 0 at every wave up to " + std::to_string(CHECKED_WAVES) +
                    ", or the herd comes one animal a frame");
  }
  return true;
}

void GenerationAlgorithm::PrepareBorvakGenerator(Ref<BorvakGenerator>& zGen) {
  BorvakGenerator* gen = zGen.Get();
  if (!gen) return;
  using M = BorvakGenerator::GenModes;
  // With a lane count other than 3 or 5 the generator keeps the mode it has.
  const int lanes = LaneObject::laneCount();
  if (lanes == 3) {
    if (_wave <= 3) gen->SetBorvakGenMode(M::FULL_RANDOM);
    else if (_wave <= 6) gen->SetBorvakGenMode(M::PLAYER_BIAS);
    else gen->SetBorvakGenMode(M::PREVENT_SAME);
  } else if (lanes == 5) {
    gen->SetBorvakGenMode(_wave <= 5 ? M::FIVE_LANE_PROPRIETARY_MADNESS_MODE
                                     : M::FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE);
  }
  float zps = DetermineDifficulty(_wave, zps_dps);
  float speed = DetermineDifficulty(_wave, speed_dps);
  if (_arcadeMode && _wave >= firstBossWave) {
    if (goovakOnlyBoss) {
      if (goovakOverride) gen->OverrideBorvakAnimator(goovakOverride);
    } else {
      switch (_bossState) {
        case BossState::BOSS_TIME:
          // Boss waves take a fixed amount off both curves; CheckLoaded allows for the same
          // deduction from the rate.
          speed -= bossDecreaseSpeed;
          zps -= bossDecreaseZPS;
          gen->ResetBorvakAnimator();
          break;
        case BossState::GOOVAKS_BORVAKS:
          if (goovakOverride) gen->OverrideBorvakAnimator(goovakOverride);
          break;
        case BossState::NORMAL_BORVAKS:
          // Undoes the Goovak animator of the phase before.
          gen->ResetBorvakAnimator();
          break;
        default:
          break;
      }
    }
  }
  gen->SetAverageZPS(zps);
  // A spread that is not above 0 switches off the random travel time, so the animals of a wave
  // charge equally fast.
  gen->SetInitialSpeed(speed, -1);
}

void GenerationAlgorithm::PrepareRockGenerator(Ref<RockGenerator>& rGen) {
  RockGenerator* gen = rGen.Get();
  if (!gen) return;
  const float s = DetermineDifficulty(_wave, crack_dps);
  gen->ConfigureDifficulty(s, s / crackDevDiv);
}

void GenerationAlgorithm::PrepareFallingGenerator(Ref<FallingGenerator>& fGen) {
  FallingGenerator* gen = fGen.Get();
  if (!gen) return;
  const float s = DetermineDifficulty(_wave, fallingDiff_dps);
  const float v = DetermineDifficulty(_wave, fallingSpeed_dps);
  gen->ConfigureDifficulty(s, v, s / fallingDevDiv);
}

void GenerationAlgorithm::PrepareSplatterGenerator(Ref<SplatterGenerator>& sGen) {
  SplatterGenerator* gen = sGen.Get();
  if (!gen) return;
  // Splatters share the falling rocks' curves and divisor, so tuning one tunes both.
  const float s = DetermineDifficulty(_wave, fallingDiff_dps);
  const float v = DetermineDifficulty(_wave, fallingSpeed_dps);
  gen->ConfigureDifficulty(s, v, s / fallingDevDiv);
}

void GenerationAlgorithm::PreparePickupGenerator(Ref<PickupGenerator>& /*pGen*/) {}

void GenerationAlgorithm::SamplePlayerLocation() {
  PlayerController* pc = _pc.Get();
  if (!pc) return;
  _playerSampleRingIdx = (_playerSampleRingIdx + 1) % PLAYER_SAMPLE_RING_BUFFER_LENGTH;
  std::uint8_t& slot = _playerSampleRingBuffer[static_cast<std::size_t>(_playerSampleRingIdx)];
  // The oldest sample leaves the counts before its slot is reused. An unused slot was not counted,
  // nor was a lane outside the table, so neither may be subtracted.
  if (slot != PLAYER_SAMPLE_RING_DEFAULT_VALUE && slot < _playerSampleLaneCounts.size())
    --_playerSampleLaneCounts[slot];
  const int lane = pc->GetCurrentLane();
  // A lane of -1 becomes 255 here and, with fewer than 256 lanes, fails the size test below, so it
  // is stored but not counted.
  slot = static_cast<std::uint8_t>(lane);
  if (slot < _playerSampleLaneCounts.size()) ++_playerSampleLaneCounts[slot];
}

int GenerationAlgorithm::GetPlayerBiasBorvakLane() {
  const std::size_t lanes = _playerSampleLaneCounts.size();
  // The divisor is the whole ring even while it is filling, so the shares then add up to less than
  // 1 and the rest of the draws go to a uniformly random lane.
  for (std::size_t i = 0; i < lanes; ++i)
    _playerSampleLaneHist[i] = static_cast<float>(_playerSampleLaneCounts[i]) / PLAYER_SAMPLE_RING_BUFFER_LENGTH;
  const float r = Random::Value();
  float sum = 0;
  for (std::size_t i = 0; i < lanes; ++i) {
    sum += _playerSampleLaneHist[i];
    // With shares 0.5, 0.25 and 0, a draw of 0.6 gives lane 1, while 0.8 passes all three and
    // falls to the random lane below.
    if (r < sum) return static_cast<int>(i);
  }
  return Random::Range(0, _maxLanes);
}

int GenerationAlgorithm::GetRunsHistoryDiff(int pastDist) const {
  int idx = (_runsRingIdx - (pastDist - 1)) % RUNS_RING_BUFFER_LENGTH;
  // The remainder of a negative number is negative in C++: from index 0, a distance of 2 gives -1,
  // which wraps to the last slot.
  if (idx < 0) idx += RUNS_RING_BUFFER_LENGTH;
  return _runsDiffRingBuffer[static_cast<std::size_t>(idx)];
}

void GenerationAlgorithm::UpdateRunsTracking(int approvedLane, int approvedDiff) {
  _lastLaneApproved = approvedLane;
  // Advancing before writing leaves the index on the newest step, which is where
  // GetRunsHistoryDiff(1) looks.
  _runsRingIdx = (_runsRingIdx + 1) % RUNS_RING_BUFFER_LENGTH;
  _runsDiffRingBuffer[static_cast<std::size_t>(_runsRingIdx)] = static_cast<std::uint8_t>(approvedDiff);
}

bool GenerationAlgorithm::IsLaneFeasible(int prospectLane) {
  const int step = prospectLane - _lastLaneApproved;
  // The first four lanes are accepted unseen, just to give the filter some history.
  if (!_runsFilterActive) {
    _runsDiffRingBuffer[static_cast<std::size_t>(_runsRingIdx)] = static_cast<std::uint8_t>(step);
    ++_runsRingIdx;
    _lastLaneApproved = prospectLane;
    if (_runsRingIdx == 4) {
      _runsFilterActive = true;
      _runsRingIdx = 0;
    }
    return true;
  }
  // The stored byte (0..255) is compared with the signed step, so only rightward repeats can match; the
  // levels are tuned with that asymmetry.
  const int h1 = GetRunsHistoryDiff(1);
  if (prospectLane == 0 || prospectLane == LaneObject::laneCount() - 1) {
    // An outer lane is refused after one equal step: with 5 lanes, going from 0 to 2 and then
    // asking for 4 repeats the step of 2.
    if (h1 == step) return false;
  } else {
    const int h2 = GetRunsHistoryDiff(2);
    // An inner lane needs two equal steps before it: after 0, 1, 2 lane 3 is refused, being the
    // third step of 1 in a row.
    if (h1 == step && h2 == step) return false;
  }
  // A refused lane leaves the history as it was, so the caller can ask again with another one.
  UpdateRunsTracking(prospectLane, step);
  return true;
}

}  // namespace borvak
