/*
 * Matches a warning's playback to the given speed and, when the animation ends, returns it to the
 * manager that raised it, which frees the lane.
 */
#include "generation/indicator.h"

#include "generation/incoming_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

void Indicator::SetIndicationSpeed(float speed) {
  // Looked up on the same entity at first use if the data left it unset.
  if (!_anim) _anim = GetComponent<Animator>();
  if (Animator* a = _anim.Get()) a->SetSpeed(speed);
}

void Indicator::EndOfAnimation() {
  if (IncomingManager* m = manager.Get()) m->DeregisterIndicator(lane, GetEntity());
}

}  // namespace borvak
