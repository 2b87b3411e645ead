/*
 * Turns game time into charging animals. OnFrame saves up time until it exceeds `_spz`, the
 * seconds per animal, then picks a lane by the mode, spawns there and pays for the animal out of
 * the saved time. The five-lane modes go through Burst, which pays in smaller parts and asks the
 * GenerationAlgorithm whether a lane is allowed.
 */
#include "generation/borvak_generator.h"

#include <algorithm>

#include "core/lane_object.h"
#include "generation/generation_algorithm.h"
#include "obstacles/borvak.h"
#include "obstacles/spawn_trace.h"
#include "player/player_controller.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"

namespace borvak {

void BorvakGenerator::SetAverageZPS(float zps) {
  _zps = zps;
  _spz = 1 / zps;
}

void BorvakGenerator::SetInitialSpeed(float speed, float speedSpread) {
  // Becomes a travel time in CreateBorvakAt: speed 5 is stored as 0.5, and 1 / 0.5 gives a charge
  // of 2 seconds.
  _borvakSpeed = speed / 10;
  if (speedSpread > 0) {
    _randomizeSpeed = true;
    _borvakSpeedSpread = speedSpread / 10;
  } else {
    _randomizeSpeed = false;
  }
}

void BorvakGenerator::Pregenerate() {
  // The count starts at 0 and the cap is included, so a cap of 5 allows six animals, one a call.
  if (_pregenBorvaks <= maxPregenBorvaks) {
    GenerateObject(borvakTemplate);
    ++_pregenBorvaks;
  }
}

int BorvakGenerator::GetPlayerLane() {
  if (!_player) {
    Entity* e = Entity::FindWithTag("Player");
    PlayerController* pc = e ? e->GetComponent<PlayerController>() : nullptr;
    if (!pc) return -1;
    _player = pc;
  }
  return _player->GetCurrentLane();
}

void BorvakGenerator::CreateBorvakAt(int lane) {
  Entity* e = AcquireObject(borvakTemplate, {0, borvakStart}, 0);
  if (!e) return;
  Borvak* animal = e->GetComponent<Borvak>();
  if (!animal) {
    RemoveObject(e);
    return;
  }
  if (_borvakAnimator) animal->SetAnimationController(_borvakAnimator);
  animal->PlaceInLane(lane);
  float timeToDest = 1 / _borvakSpeed;
  // The spread is added to the seconds, not to the speed: with speed 5 and spread 1 the charge
  // takes 1.9 to 2.1 seconds.
  if (_randomizeSpeed) timeToDest += Random::Range(-_borvakSpeedSpread, _borvakSpeedSpread);
  animal->Charge(timeToDest);
  TraceSpawn("borvak", lane);
}

void BorvakGenerator::Burst(int lane, bool super) {
  // Four lanes complete a burst; a whole `_spz` is then taken off, which makes the pause before
  // the next one.
  if (_lanesGened.size() == 4) {
    _lanesGened.clear();
    _timeAccum -= _spz;
  }
  // Returns without paying, so while enough time is saved the next frame simply draws again.
  if (lane == _lastLane || std::find(_lanesGened.begin(), _lanesGened.end(), lane) != _lanesGened.end()) return;
  GenerationAlgorithm* oracle = ga.Get();
  if (oracle && !oracle->IsLaneFeasible(lane)) {
    _lanesGened.clear();
  } else {
    CreateBorvakAt(lane);
    _lastLane = lane;
    _lanesGened.push_back(lane);
  }
  // A lane the oracle refused costs the same as an animal. With `_spz` at 1.2 that is 0.6 seconds
  // for `super` and 0.4 otherwise.
  _timeAccum -= super ? _spz / 2 : _spz / 3;
}

void BorvakGenerator::OnFrame() {
  if (!active || remaining == 0) return;
  _timeAccum += Time::DeltaTime();
  if (!(_timeAccum > _spz)) return;
  const int count = LaneObject::laneCount();
  int lane = Random::Range(0, count);
  // The first animal takes the middle lane in whatever mode, lane 2 of 5.
  if (_lastLane < 0) {
    lane = count / 2;
  } else {
    switch (_genMode) {
      case GenModes::TESTING:
        return;
      case GenModes::FULL_RANDOM:
        break;
      case GenModes::DISCOURAGE_SAME:
        // Drawn again just once, so a repeat stays possible: with 5 lanes its chance falls from 1
        // in 5 to 1 in 25.
        if (lane == _lastLane) lane = Random::Range(0, count);
        break;
      case GenModes::PREVENT_SAME:
        if (lane == _lastLane) return;
        break;
      case GenModes::PLAYER_BIAS:
        if (GenerationAlgorithm* oracle = ga.Get()) lane = oracle->GetPlayerBiasBorvakLane();
        break;
      case GenModes::SEEKING_ATTACK:
        lane = GetPlayerLane();
        break;
      case GenModes::FIVE_LANE_PROPRIETARY_MADNESS_MODE:
        Burst(lane, false);
        return;
      case GenModes::FIVE_LANE_PROPRIETARY_SUPER_MADNESS_MODE:
        Burst(lane, true);
        return;
      default:
        _genMode = GenModes::DISCOURAGE_SAME;
        return;
    }
  }
  CreateBorvakAt(lane);
  _lastLane = lane;
  // Subtracting keeps the time left over, so the average rate does not depend on the frame length.
  _timeAccum -= _spz;
}

}  // namespace borvak
