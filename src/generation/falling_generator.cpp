/*
 * Passes the current `fallingSpeed` to the rock; an entity without a FallingRock is left alone.
 */
#include "generation/falling_generator.h"

#include "obstacles/falling_rock.h"
#include "platform/entity.h"

namespace borvak {

void FallingGenerator::ConfigureFallingRock(Entity& e) {
  if (FallingRock* c = e.GetComponent<FallingRock>()) c->SetSpeed(fallingSpeed);
}

}  // namespace borvak
