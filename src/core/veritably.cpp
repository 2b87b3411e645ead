/*
 * Sorts an entity by its tag, then by its name, to choose between its pool, destruction and
 * leaving it alone.
 */
#include "core/veritably.h"

#include "core/pooled_object.h"
#include "platform/entity.h"

namespace borvak {

void Veritably::CleanupObject(Entity* entity) {
  if (!entity) return;
  const std::string& tag = entity->tag;
  const bool animal = tag.find("Borvak") != std::string::npos;
  if (animal || tag == "Collectable" || tag == "Rock" || tag == "Falling") {
    // Head and body colliders sit on children of the animal.
    const bool part = animal && (tag.find("Hed") != std::string::npos || tag.find("Bod") != std::string::npos);
    // A tag such as "BorvakHed" selects the parent; without a parent nothing is returned.
    if (Entity* owner = part ? entity->Parent() : entity) PooledObject::ReturnToPool(*owner);
    return;
  }
  if (entity->name.find("RSD_") != std::string::npos) Entity::Destroy(entity);
}

}  // namespace borvak
