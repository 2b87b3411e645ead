#include "core/veritably.h"

#include "core/level_link.h"
#include "platform/entity.h"

namespace borvak {

void Veritably::CleanupObject(Entity* entity) {
  if (!entity) return;
  LevelLink* level = LevelLink::Current();
  const std::string& tag = entity->tag;
  if (tag.find("Borvak") != std::string::npos) {
    // Head and body colliders sit on children of the animal.
    const bool part = tag.find("Hed") != std::string::npos || tag.find("Bod") != std::string::npos;
    Entity* animal = part ? entity->Parent() : entity;
    if (level && animal) level->BorvakDead(*animal);
  } else if (tag == "Collectable") {
    if (level) level->PickupDead(*entity);
  } else if (entity->name.find("RSD_") != std::string::npos) {
    Entity::Destroy(entity);
  } else if (tag == "Rock") {
    if (level) level->RockDead(*entity);
  } else if (tag == "Falling") {
    entity->SetActive(false);  // its pool reuses inactive entities
  }
}

}  // namespace borvak
