/*
 * Deactivates its entity on enable when the scene graph is in story mode; without a graph the
 * entity stays active.
 */
#include "scenes/hide_in_story.h"

#include "platform/entity.h"
#include "scenes/scene_graph.h"

namespace borvak {

void HideInStory::OnEnable() {
  const SceneGraph* graph = SceneGraph::instance();
  if (graph && graph->mode() == SceneGraph::Mode::STORY) GetEntity()->SetActive(false);
}

}  // namespace borvak
