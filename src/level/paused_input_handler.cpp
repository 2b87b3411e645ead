#include "level/paused_input_handler.h"

#include "level/game_manager.h"
#include "level/pause_handler.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

void PausedInputHandler::OnCreate() {
  if (Entity* e = Entity::FindWithTag("Pause"))
    if (PauseHandler* ph = e->GetComponent<PauseHandler>()) _ph = ph;
}

void PausedInputHandler::PlayerReset() {
  if (PauseHandler* ph = _ph.Get()) ph->ImmediateUnpause();
  if (GameManager* gm = GameManager::instance()) gm->PlayerRestartLevel();
  else World::Get().RequestLoad(World::Get().ActiveSceneName());  // the scene flow's restart, until it exists
}

void PausedInputHandler::PlayerExit() {
  if (PauseHandler* ph = _ph.Get()) ph->ImmediateUnpause();
  if (GameManager* gm = GameManager::instance()) gm->PlayerLeaveLevel();
  // Without a level controller the scene flow returns to the menu, once it exists.
}

void PausedInputHandler::Unpause() {
  if (PauseHandler* ph = _ph.Get()) ph->TogglePause();
}

}  // namespace borvak
