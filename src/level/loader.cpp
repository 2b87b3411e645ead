/*
 * Instantiates the controller template at the origin, unless none is set or a GameManager already
 * exists.
 */
#include "level/loader.h"

#include "level/game_manager.h"
#include "platform/world.h"

namespace borvak {

void Loader::OnCreate() {
  if (gameManager && !GameManager::instance()) World::Get().Instantiate(*gameManager, {0, 0, 0});
}

}  // namespace borvak
