#pragma once
// Position, z rotation and scale of an entity, local to its parent. World values are computed through the
// parent chain on demand, one composition a level: hierarchies in this game are shallow.
#include <cmath>

#include "platform/math.h"

namespace borvak {

class Entity;
class Transform;

// World position, rotation (degrees) and lossy scale of a transform.
struct WorldPose {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  // A point of the local space of the transform this is the pose of, in the world.
  Vec3 ToWorld(Vec3 local) const {
    const Vec2 r = Rotated({local.x * scale.x, local.y * scale.y}, rotation);
    return {position.x + r.x, position.y + r.y, position.z + local.z * scale.z};
  }
  Vec3 ToLocal(Vec3 world) const {
    const Vec2 r = Rotated({world.x - position.x, world.y - position.y}, -rotation);
    return {SafeDiv(r.x, scale.x), SafeDiv(r.y, scale.y), SafeDiv(world.z - position.z, scale.z)};
  }
  // The pose of a transform whose parent has this one.
  WorldPose Child(const Transform& t) const;

  static Vec2 Rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * PI / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }
  static float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
};

class Transform {
 public:
  Transform() = default;

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  float LocalRotation() const { return _localRotation; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }

  WorldPose Pose() const {
    if (!_parent) return {_localPosition, _localRotation, _localScale};
    return _parent->Pose().Child(*this);
  }
  Vec3 Position() const { return _parent ? _parent->Pose().ToWorld(_localPosition) : _localPosition; }
  void SetPosition(Vec3 world) { _localPosition = _parent ? _parent->Pose().ToLocal(world) : world; }
  float Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }
  void SetRotation(float degrees) { _localRotation = _parent ? degrees - _parent->Rotation() : degrees; }
  Vec3 LossyScale() const {
    if (!_parent) return _localScale;
    const Vec3 p = _parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
  }

  void Translate(Vec3 worldDelta) {
    if (!_parent) {
      _localPosition = _localPosition + worldDelta;
      return;
    }
    const WorldPose parent = _parent->Pose();
    _localPosition = parent.ToLocal(parent.ToWorld(_localPosition) + worldDelta);
  }
  // Moves along the entity's own axes (its world rotation), not scaled.
  void TranslateLocal(Vec3 delta);

  // Transforms a point between this entity's local space and the world.
  Vec3 LocalToWorld(Vec3 local) const { return Pose().ToWorld(local); }
  Vec3 WorldToLocal(Vec3 world) const { return Pose().ToLocal(world); }

 private:
  friend class Entity;
  const Transform* _parent = nullptr;  // kept in step with the entity's parent
  Vec3 _localPosition;
  float _localRotation = 0;
  Vec3 _localScale{1, 1, 1};
};

inline WorldPose WorldPose::Child(const Transform& t) const {
  const Vec3 s = t.LocalScale();
  return {ToWorld(t.LocalPosition()), rotation + t.LocalRotation(), {scale.x * s.x, scale.y * s.y, scale.z * s.z}};
}

}  // namespace borvak
