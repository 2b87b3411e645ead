/*
 * On creation, asks the current level to remove itself, or does nothing if there is none.
 */
#include "core/cleaner.h"

#include "core/level_link.h"

namespace borvak {

void Cleaner::OnCreate() {
  if (LevelLink* level = LevelLink::Current()) level->KillYourself();
}

}  // namespace borvak
