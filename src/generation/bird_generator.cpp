#include "generation/bird_generator.h"

#include "level/game_manager.h"
#include "obstacles/bird.h"
#include "platform/entity.h"

namespace borvak {

bool BirdGenerator::HoldsStill(const GameManager& gm) const {
  return gm.State() == GameManager::GameState::TRAN_WAV || gm.State() == GameManager::GameState::GAMEOVER;
}

bool BirdGenerator::Prepare(Entity& e, bool right) {
  Bird* c = e.GetComponent<Bird>();
  if (!c) return false;
  c->ResetAndPositionBird(right ? Bird::Side::RIGHT : Bird::Side::LEFT);
  c->manager = this;
  return true;
}

}  // namespace borvak
