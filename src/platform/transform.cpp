#include "platform/transform.h"


namespace borvak {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * PI / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vec3 Transform::LocalToWorld(Vec3 local) const {
  const Vec3 s = LossyScale();
  const Vec2 r = Rotate({local.x * s.x, local.y * s.y}, Rotation());
  const Vec3 p = Position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
  const Vec3 p = Position();
  const Vec3 s = LossyScale();
  const Vec2 r = Rotate({world.x - p.x, world.y - p.y}, -Rotation());
  return {SafeDiv(r.x, s.x), SafeDiv(r.y, s.y), SafeDiv(world.z - p.z, s.z)};
}

Vec3 Transform::LossyScale() const {
  if (!_parent) return _localScale;
  const Vec3 p = _parent->LossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::TranslateLocal(Vec3 delta) {
  const Vec2 r = Rotate({delta.x, delta.y}, Rotation());
  Translate({r.x, r.y, delta.z});
}

}  // namespace borvak
