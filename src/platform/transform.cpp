/*
 * Moves a transform along its own axes.
 */
#include "platform/transform.h"

namespace borvak {

void Transform::TranslateLocal(Vec3 delta) {
  // Only x and y turn: at 90 degrees (1, 0) becomes about (0, 1).
  const Vec2 r = WorldPose::Rotated({delta.x, delta.y}, Rotation());
  Translate({r.x, r.y, delta.z});
}

}  // namespace borvak
