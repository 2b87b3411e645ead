/*
 * Passes the generator's fallingSpeed to a dropped splatter; an entity without a Splatter
 * component is left unchanged.
 */
#include "generation/splatter_generator.h"

#include "obstacles/splatter.h"
#include "platform/entity.h"

namespace borvak {

void SplatterGenerator::ConfigureSplatter(Entity& e) {
  if (Splatter* c = e.GetComponent<Splatter>()) c->SetSpeed(fallingSpeed);
}

}  // namespace borvak
