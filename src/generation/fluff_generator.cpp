#include "generation/fluff_generator.h"

#include "level/game_manager.h"
#include "obstacles/fluff.h"
#include "platform/entity.h"

namespace borvak {

bool FluffGenerator::HoldsStill(const GameManager& gm) const {
  return gm.State() == GameManager::GameState::TRAN_WAV || gm.State() == GameManager::GameState::GAMEOVER;
}

bool FluffGenerator::Prepare(Entity& e, bool right) {
  Fluff* c = e.GetComponent<Fluff>();
  if (!c) return false;
  c->ResetAndPosition(right ? Fluff::Side::RIGHT : Fluff::Side::LEFT);
  c->manager = this;
  return true;
}

void FluffGenerator::Reset() {
  _timeAccum = 0;
  _nextFluffTime = 0.1f;
}

}  // namespace borvak
