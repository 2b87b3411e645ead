#include "core/moving_object.h"

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/time.h"

namespace borvak {

void MovingObject::OnStep() {
  const LevelLink* level = LevelLink::Current();
  if (_active && (!level || (!level->IsBetweenWaves() && !level->IsRSDSequence()))) {
    _move = Vec2(0, moveDown ? -1.0f : 1.0f) * Time::StepLength() * speed;
    GetTransform().Translate(Vec3(_move));
  }
  PositionChanged();
}

}  // namespace borvak
