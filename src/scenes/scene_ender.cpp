#include "scenes/scene_ender.h"

#include "core/level_link.h"
#include "scenes/scene_graph.h"

namespace borvak {

void SceneEnder::OnFirstFrame() {
  // Subscribed for the rest of the scene, disabled or not; only destruction takes it back.
  if (LevelLink* level = LevelLink::Current()) {
    level->waveCompleteEvent.Subscribe(this, &SceneEnder::WaveComplete);
    _level = level;
    _levelOwner = LevelLink::CurrentOwner();
  }
}

void SceneEnder::OnDestroyed() {
  if (_levelOwner) _level->waveCompleteEvent.Unsubscribe(this, &SceneEnder::WaveComplete);
  _levelOwner = nullptr;
  _level = nullptr;
}

void SceneEnder::WaveComplete() {
  // The controller has already counted the won wave: after the second win the wave number is 3.
  const LevelLink* level = LevelLink::Current();
  if (!level || level->GetCurrentWave() < endSceneWave) return;
  if (SceneGraph* graph = SceneGraph::instance()) graph->StoryGraphAdvance();
}

}  // namespace borvak
