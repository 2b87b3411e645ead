#pragma once
// A glob of goo sliding down a lane; it stands still during the pan between waves, splats on the player
// (its collider goes off until it is handed out again) and reports its dodge once per activation.
#include "core/lane_object.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class Collider;

class Splatter : public LaneObject {
 public:
  float speed = 3;

  void SetSpeed(float speedIn) { speed = speedIn; }
  void SplattedOnPlayer();
  void SplatDone();
  bool PassedPlayer() const { return _passedPlayer; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStep() override;
  void OnContactEnd(Collider& other) override;

 private:
  Vec2 _move;
  bool _passedPlayer = false;
  Ref<Animator> _anim;
  Ref<Collider> _coll;
};

}  // namespace borvak
