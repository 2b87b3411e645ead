#pragma once
// Position, z rotation and scale of an entity, local to its parent. World values are computed through the
// parent chain on demand: hierarchies in this game are shallow.
#include "platform/math.h"

namespace borvak {

class Entity;

class Transform {
 public:
  Transform() = default;

  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  float LocalRotation() const { return _localRotation; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec3 s) { _localScale = s; }

  Vec3 Position() const { return _parent ? _parent->LocalToWorld(_localPosition) : _localPosition; }
  void SetPosition(Vec3 world) { _localPosition = _parent ? _parent->WorldToLocal(world) : world; }
  float Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }
  void SetRotation(float degrees) { _localRotation = _parent ? degrees - _parent->Rotation() : degrees; }
  Vec3 LossyScale() const;

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Moves along the entity's own axes (its world rotation), not scaled.
  void TranslateLocal(Vec3 delta);

  // Transforms a point between this entity's local space and the world.
  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;

 private:
  friend class Entity;
  const Transform* _parent = nullptr;  // kept in step with the entity's parent
  Vec3 _localPosition;
  float _localRotation = 0;
  Vec3 _localScale{1, 1, 1};
};

}  // namespace borvak
