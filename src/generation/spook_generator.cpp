#include "generation/spook_generator.h"

#include "level/game_manager.h"
#include "obstacles/spook.h"
#include "platform/entity.h"

namespace borvak {

bool SpookGenerator::HoldsStill(const GameManager& gm) const {
  return gm.IsBetweenWaves() || gm.IsGameOver();
}

bool SpookGenerator::Prepare(Entity& e, bool right) {
  Spook* c = e.GetComponent<Spook>();
  if (!c) return false;
  c->ResetSide(right ? Spook::Side::RIGHT : Spook::Side::LEFT);
  c->manager = this;
  return true;
}

}  // namespace borvak
