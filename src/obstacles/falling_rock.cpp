/*
 * Moves a rock down each step until PlayerHit stops it and triggers the explosion, after which
 * ExplosionComplete takes it out of play.
 */
#include "obstacles/falling_rock.h"

#include "core/pooled_object.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace borvak {

void FallingRock::OnCreate() {
  _anim = GetComponent<Animator>();
  _speed = defaultSpeed;
  LaneObject::OnCreate();
}

void FallingRock::PlayerHit() {
  _speed = 0;
  if (Animator* a = _anim.Get()) a->SetTrigger("explode");
}

void FallingRock::ExplosionComplete() {
  // When the pool does not take the entity, it is switched off instead.
  if (!PooledObject::ReturnToPool(*GetEntity())) GetEntity()->SetActive(false);
}

void FallingRock::OnStep() {
  // At speed 6.5, a step length of 0.02 moves the rock 0.13 down.
  _move = Vec3(0, -1, 0) * (Time::StepLength() * _speed);
  GetTransform().Translate(_move);
}

}  // namespace borvak
