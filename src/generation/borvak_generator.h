#pragma once
// Hands out the charging animals: picks a lane by one of eight modes when enough time has accumulated and
// starts the animal's charge. The five-lane modes release bursts of up to four animals in different lanes.
#include <vector>

#include "generation/generator.h"
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/object.h"

namespace borvak {

class GenerationAlgorithm;
class PlayerController;

class BorvakGenerator : public Generator {
 public:
  enum class GenModes {
    TESTING = 0,
    FULL_RANDOM = 1,
    DISCOURAGE_SAME = 2,
    PREVENT_SAME = 3,
    PLAYER_BIAS = 4,
    SEEKING_ATTACK = 5,
    FIVE_LANE_PROPRIETARY_MADNESS_MODE = 6,
    FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE = 7,
  };

  BorvakGenerator() { _lanesGened.reserve(4); }

  Ref<GenerationAlgorithm> ga;
  Template borvakTemplate;
  AssetRef<AnimController> borvakDefaultAnimator;
  int maxPregenBorvaks = 5;
  float borvakStart = 35;
  float firstGenScale = 0.8f;

  void SetBorvakGenMode(GenModes mode) { _genMode = mode; }
  GenModes GetBorvakGenMode() const { return _genMode; }
  void SetAverageZPS(float zps);
  void SetInitialSpeed(float speed, float speedSpread);
  void SetImmediateGen() { _timeAccum = _spz * firstGenScale; }
  float GetBorvakSpeed() const { return _borvakSpeed; }
  float GetTimeAccum() const { return _timeAccum; }
  float GetSecondsPerBorvak() const { return _spz; }
  void OverrideBorvakAnimator(AssetRef<AnimController> animator) { _borvakAnimator = std::move(animator); }
  void ResetBorvakAnimator() { _borvakAnimator = borvakDefaultAnimator; }
  void Pregenerate() override;
  void CreateBorvakAt(int lane);
  int GetPlayerLane();

  void OnFrame() override;

 private:
  void Burst(int lane, bool super);

  GenModes _genMode = GenModes::TESTING;
  float _zps = 1;
  float _spz = 1;
  float _borvakSpeed = 5;
  bool _randomizeSpeed = true;
  float _borvakSpeedSpread = 0.6f;
  Ref<PlayerController> _player;
  float _timeAccum = 0;
  int _lastLane = -1;
  std::vector<int> _lanesGened;
  int _pregenBorvaks = 0;
  AssetRef<AnimController> _borvakAnimator;
};

}  // namespace borvak
