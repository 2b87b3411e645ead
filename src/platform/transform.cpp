#include "platform/transform.h"

#include "platform/entity.h"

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

Vec3 Transform::Position() const {
  const Entity* parent = _owner->Parent();
  return parent ? parent->transform.LocalToWorld(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Entity* parent = _owner->Parent();
  _localPosition = parent ? parent->transform.WorldToLocal(world) : world;
}

float Transform::Rotation() const {
  const Entity* parent = _owner->Parent();
  return parent ? parent->transform.Rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees) {
  const Entity* parent = _owner->Parent();
  _localRotation = parent ? degrees - parent->transform.Rotation() : degrees;
}

Vec3 Transform::LossyScale() const {
  const Entity* parent = _owner->Parent();
  if (!parent) return _localScale;
  const Vec3 p = parent->transform.LossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::TranslateLocal(Vec3 delta) {
  const Vec2 r = Rotate({delta.x, delta.y}, Rotation());
  Translate({r.x, r.y, delta.z});
}

}  // namespace borvak
