/*
 * Turns slideDir into a unit vector once at creation, then moves the transform along it from
 * either the physics step or the frame, as usePhysicsUpdate selects.
 */
#include "widgets/sliding_object.h"

#include "platform/entity.h"
#include "platform//time.h"
#include "platform/transform.h"

namespace borvak {

void SlidingObject::OnCreate() {
  switch (slideDir) {
    case SlideDirection::UP: _slideDir = {0, 1}; break;
    case SlideDirection::DOWN: _slideDir = {0, -1}; break;
    case SlideDirection::RIGHT: _slideDir = {1, 0}; break;
    default: _slideDir = {-1, 0}; break;
  }
}

void SlidingObject::OnStep() {
  if (usePhysicsUpdate) PerformSlide(Time::StepLength());
}

void SlidingObject::OnFrame() {
  if (!usePhysicsUpdate) PerformSlide(Time::DeltaTime());
}

void SlidingObject::PerformSlide(float deltaTime) {
  // At slideSpeed 2, a 0.5 second step to the right gives {1, 0}.
  _movement = _slideDir * deltaTime * slideSpeed;
  GetTransform().TranslateLocal(Vec3(_movement));
}

}  // namespace borvak
