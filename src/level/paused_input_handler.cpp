/*
 * Passes the pause menu's buttons on to the pause handler and then to whichever controller the
 * scene has. OnCreate finds the handler through the entity tagged Pause; without it the buttons
 * skip the resume step.
 */
#include "level/paused_input_handler.h"

#include "level/game_manager.h"
#include "level/pause_handler.h"
#include "platform/entity.h"
#include "platform/world.h"
#include "scenes/scene_graph.h"

namespace borvak {

void PausedInputHandler::OnCreate() {
  if (Entity* e = Entity::FindWithTag("Pause"))
    if (PauseHandler* ph = e->GetComponent<PauseHandler>()) _ph = ph;
}

void PausedInputHandler::PlayerReset() {
  if (PauseHandler* ph = _ph.Get()) ph->ImmediateUnpause();
  // Falls back from the level controller to the scene flow, and last to loading the active scene
  // again by name.
  if (GameManager* gm = GameManager::instance()) gm->PlayerRestartLevel();
  else if (SceneGraph* flow = SceneGraph::instance()) flow->RestartCurrent();
  else if (!World::Get().ActiveSceneName().empty()) World::Get().RequestLoad(World::Get().ActiveSceneName());
}

void PausedInputHandler::PlayerExit() {
  if (PauseHandler* ph = _ph.Get()) ph->ImmediateUnpause();
  if (GameManager* gm = GameManager::instance()) gm->PlayerLeaveLevel();
  else if (SceneGraph* flow = SceneGraph::instance()) flow->ReturnToMenu(true);
}

void PausedInputHandler::Unpause() {
  if (PauseHandler* ph = _ph.Get()) ph->TogglePause();
}

}  // namespace borvak
