/*
 * Sets a Spook to the chosen side, and returns false for an entity that has no such component.
 */
#include "generation/spook_generator.h"

#include "obstacles/spook.h"
#include "platform/entity.h"

namespace borvak {

bool SpookGenerator::Prepare(Entity& e, bool right) {
  Spook* c = e.GetComponent<Spook>();
  if (!c) return false;
  c->ResetSide(right ? Spook::Side::RIGHT : Spook::Side::LEFT);
  return true;
}

}  // namespace borvak
