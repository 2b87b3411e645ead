/*
 * Moves the animal down its lane one step per frame. Charge starts the routine and clears the
 * marks of the previous run; Charging steps towards MOCK_DEST until it is reached. Leaving the
 * dodge plane reports one dodge to the level, and OnDisable stops the run.
 */
#include "obstacles/borvak.h"

#include <cfloat>

#include "core/level_link.h"
#include "obstacles/spawn_trace.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace borvak {

float Borvak::MOCK_START = 13;
float Borvak::MOCK_DEST = -17;
float Borvak::SPEED_GAIN = 1.25f;

void Borvak::SetAnimationController(const AssetRef<AnimController>& controller) {
  if (!animator) animator = GetComponent<Animator>();
  if (Animator* a = animator.Get()) a->SetController(controller);
}

void Borvak::Charge(float timeToDest) {
  // An earlier run must end first, or two routines would move the same animal.
  if (_co) StopRoutine(_co);
  _co = StartRoutine(Charging(timeToDest));
  _passedPlayer = false;
  indicated = false;
}

Routine Borvak::Charging(float timeToDest) {
  Transform& t = GetTransform();
  end = Vec2(t.Position().x, MOCK_DEST);
  // The speed comes from the fixed span, not the actual start height. A time of 3 gives 1.25 * 30
  // / 3 = 12.5 units per second, so the span of 30 takes 2.4 seconds.
  speed = SPEED_GAIN * (MOCK_START - MOCK_DEST) / timeToDest;
  remDistance = t.Position().y - MOCK_DEST;
  while (remDistance > FLT_MIN) {
    const Vec2 at = t.Position().XY();
    const Vec2 to = end - at;
    const float len = to.Length();
    const float stepLen = speed * Time::DeltaTime();
    // The last step lands exactly on the end point instead of overshooting, and a length of 0
    // never reaches the division.
    newPosition = len <= stepLen || len <= 0 ? end : at + to * (stepLen / len);
    if (KinematicBody* body = rb.Get()) body->MovePosition(newPosition);
    else t.SetPosition({newPosition.x, newPosition.y, t.Position().z});
    // Read from the transform, not from newPosition, so the loop goes on until the animal has
    // really arrived.
    remDistance = t.Position().y - MOCK_DEST;
    co_await NextFrame{};
  }
}

void Borvak::OnContactEnd(Collider& other) {
  if (_passedPlayer || other.GetEntity()->tag != "Playerplane") return;
  _passedPlayer = true;
  TraceDodge("borvak_dodged");
  if (LevelLink* level = LevelLink::Current()) level->BorvakDodged();
}

// Back in its pool: the next charge is warned of afresh.
void Borvak::OnDisable() {
  if (_co) StopRoutine(_co);
  _co = {};
  indicated = false;
}

}  // namespace borvak
