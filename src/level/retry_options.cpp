/*
 * Passes each button's choice on to the current GameManager; without one a press does nothing.
 */
#include "level/retry_options.h"

#include "level/game_manager.h"

namespace borvak {

void RetryOptions::Retry() {
  if (GameManager* gm = GameManager::instance()) gm->PlayerRestartLevel();
}

void RetryOptions::GiveUp() {
  if (GameManager* gm = GameManager::instance()) gm->PlayerLeaveLevel();
}

}  // namespace borvak
