#include "scenes/scene_ender.h"

#include "level/game_manager.h"
#include "scenes/scene_graph.h"

namespace borvak {

void SceneEnder::OnFirstFrame() {
  // Subscribed for the rest of the scene, disabled or not; only destruction takes it back.
  if (GameManager* gm = GameManager::instance()) {
    gm->waveCompleteEvent.Subscribe(this, &SceneEnder::WaveComplete);
    _level = gm;
  }
}

void SceneEnder::OnDestroyed() {
  if (GameManager* gm = _level.Get()) gm->waveCompleteEvent.Unsubscribe(this, &SceneEnder::WaveComplete);
  _level = nullptr;
}

void SceneEnder::WaveComplete() {
  // The controller has already counted the won wave: after the second win the wave number is 3.
  const GameManager* gm = GameManager::instance();
  if (!gm || gm->GetCurrentWave() < endSceneWave) return;
  if (SceneGraph* graph = SceneGraph::instance()) graph->StoryGraphAdvance();
}

}  // namespace borvak
