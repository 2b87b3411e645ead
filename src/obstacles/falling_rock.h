#pragma once
// A rock falling down a lane at its own speed, also during the pan between waves; it explodes on the player
// and goes back to its pool when the explosion animation ends.
#include "core/lane_object.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Animator;

class FallingRock : public LaneObject {
 public:
  float defaultSpeed = 6.5f;

  void SetSpeed(float newSpeed) { _speed = newSpeed; }
  float Speed() const { return _speed; }
  void PlayerHit();
  void ExplosionComplete();

  void OnCreate() override;
  void OnStep() override;

 private:
  float _speed = 6.5f;
  Vec3 _move;
  Ref<Animator> _anim;
};

}  // namespace borvak
