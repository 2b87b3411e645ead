/*
 * Instantiates the marker template at the shifted point and returns the new entity, or null if
 * there is no template or no entity came of it.
 */
#include "dialogue/object_marker.h"

#include "core/dynamic_register.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

Entity* ObjectMarker::Spawn(const AssetRef<EntityTemplate>& marker, Vec2 location, float scale, Vec2 offset,
                            bool underDynamic) {
  if (!marker) return nullptr;
  Entity* e = World::Get().Instantiate(*marker, {location.x + offset.x, location.y + offset.y, 0}, 0.0f);
  if (!e) return nullptr;
  if (underDynamic) DynamicRegister::RegisterDynamic(e);
  // Set after the filing, so this is the local scale it ends with.
  e->transform.SetLocalScale({scale, scale, 1});
  e->SetActive(true);
  return e;
}

}  // namespace borvak
