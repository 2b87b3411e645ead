/*
 * Turns the first request into one story advance and ignores repeats until the flag is cleared.
 */
#include "scenes/tutorial_loader.h"

#include "scenes/scene_graph.h"

namespace borvak {

void TutorialLoader::OnFirstFrame() { _nextSceneLoading = false; }

void TutorialLoader::NextSceneSelector() {
  if (_nextSceneLoading) return;
  if (SceneGraph* sg = SceneGraph::instance()) sg->StoryGraphAdvance();
  _nextSceneLoading = true;
}

}  // namespace borvak
