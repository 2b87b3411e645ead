#include "generation/fluff_generator.h"

#include "obstacles/fluff.h"
#include "platform/entity.h"

namespace borvak {

bool FluffGenerator::Prepare(Entity& e, bool right) {
  Fluff* c = e.GetComponent<Fluff>();
  if (!c) return false;
  c->ResetAndPosition(right ? Fluff::Side::RIGHT : Fluff::Side::LEFT);
  return true;
}

void FluffGenerator::Reset() {
  _timeAccum = 0;
  _nextFluffTime = 0.1f;
}

}  // namespace borvak
