#include "obstacles/time_bonus.h"

#include "level/game_manager.h"

namespace borvak {

void TimeBonus::Collected() {
  if (GameManager* gm = GameManager::instance()) gm->AddTime(timeBonus);
  Collectable::Collected();
}

}  // namespace borvak
