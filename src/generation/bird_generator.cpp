/*
 * Sets a fresh bird on its side; false tells CreateCreature to take back an entity without a Bird.
 */
#include "generation/bird_generator.h"

#include "obstacles/bird.h"
#include "platform/entity.h"

namespace borvak {

bool BirdGenerator::Prepare(Entity& e, bool right) {
  Bird* c = e.GetComponent<Bird>();
  if (!c) return false;
  c->ResetAndPositionBird(right ? Bird::Side::RIGHT : Bird::Side::LEFT);
  return true;
}

}  // namespace borvak
