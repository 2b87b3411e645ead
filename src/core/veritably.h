#pragma once
// "Veritably" (truly): the one place where an entity that has run off the field is handed back to its owner.
#include "platform/component.h"

namespace borvak {

class Entity;

class Veritably : public Component {
 public:
  // What the sweepers take back goes to the pool that made it: an animal (the entity itself, or the animal
  // above a head or body collider), a pickup, a rock, a falling rock. Anything else named "RSD_" (the start
  // signs) is destroyed; the rest, creatures and goo among them, leave the field their own way.
  static void CleanupObject(Entity* entity);
};

}  // namespace borvak
