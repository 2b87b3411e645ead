/*
 * Slides a glob down its lane and takes it through hit or dodge. SplattedOnPlayer starts the splat
 * animation, SplatDone takes the glob out of play, and OnEnable restores the collider and dodge
 * flag for the next use.
 */
#include "obstacles/splatter.h"

#include "core/level_link.h"
#include "core/pooled_object.h"
#include "obstacles/spawn_trace.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace borvak {

// Not the lane object's hook: a splatter uses neither the cached transform nor a body.
void Splatter::OnCreate() {
  _anim = GetComponent<Animator>();
  _coll = GetComponent<Collider>();
}

void Splatter::OnEnable() {
  _passedPlayer = false;
  if (Collider* c = _coll.Get()) c->SetEnabled(true);
}

void Splatter::SplattedOnPlayer() {
  // Off at once, so the glob makes no further contacts while the splat animation plays.
  if (Collider* c = _coll.Get()) c->SetEnabled(false);
  if (Animator* a = _anim.Get()) a->SetTrigger("doSplat");
}

void Splatter::SplatDone() {
  // When the pool does not take the entity, it is switched off instead.
  if (!PooledObject::ReturnToPool(*GetEntity())) GetEntity()->SetActive(false);
}

void Splatter::OnStep() {
  if (const LevelLink* level = LevelLink::Current(); level && level->IsBetweenWaves()) return;
  // At speed 3, a step length of 0.02 moves the glob 0.06 down.
  _move = Vec2(0, -1) * (Time::StepLength() * speed);
  GetTransform().Translate(Vec3(_move));
}

void Splatter::OnContactEnd(Collider& other) {
  if (_passedPlayer || other.GetEntity()->tag != "Playerplane") return;
  _passedPlayer = true;
  TraceDodge("splatter_dodged");
  if (LevelLink* level = LevelLink::Current()) level->SplatterDodged();
}

}  // namespace borvak
