#pragma once
// The charging herd animal. It runs straight down its lane on its own routine, at a speed derived from the
// run time it was given, and reports its dodge once per charge when it leaves the player's dodge plane.
#include "core/lane_object.h"
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Animator;

class Borvak : public LaneObject {
 public:
  static float MOCK_START;
  static float MOCK_DEST;
  static float SPEED_GAIN;

  bool indicated = false;
  Ref<Animator> animator;
  Vec2 end;
  Vec2 newPosition;
  float speed = 0;
  float remDistance = 0;

  void SetAnimationController(const AssetRef<AnimController>& controller);
  void Charge(float timeToDest);
  bool PassedPlayer() const { return _passedPlayer; }

  void OnContactEnd(Collider& other) override;
  void OnDisable() override;
  void OnPrepare() override { ReserveRoutine(Charging(0)); }

 private:
  Routine Charging(float timeToDest);

  bool _passedPlayer = false;
  RoutineHandle _co;
};

}  // namespace borvak
