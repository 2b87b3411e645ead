#pragma once
// A marker over something on the field or in the workshop, made from the scene's marker template: placed at
// a point plus an offset, upright, at a uniform scale, and shown. The conversations' "indicate" command and
// the tutorial's markers are made the same way.
#include "platform/assets.h"
#include "platform/entity_template.h"
#include "platform/math.h"

namespace borvak {

class Entity;

class ObjectMarker {
 public:
  // Null without a template. With `underDynamic` the marker is filed under the scene's "_Dynamic" entity.
  static Entity* Spawn(const AssetRef<EntityTemplate>& marker, Vec2 location, float scale, Vec2 offset,
                       bool underDynamic);
};

}  // namespace borvak
