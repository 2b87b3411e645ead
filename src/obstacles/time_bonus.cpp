/*
 * Adds timeBonus to the current level's time, if there is a level.
 */
#include "obstacles/time_bonus.h"

#include "core/level_link.h"

namespace borvak {

void TimeBonus::Collected() {
  if (LevelLink* level = LevelLink::Current()) level->AddTime(timeBonus);
  Collectable::Collected();
}

}  // namespace borvak
