/*
 * Deactivates its entity on enable when the scene graph is in arcade mode; without a graph the
 * entity stays active.
 */
#include "scenes/hide_in_arcade.h"

#include "platform/entity.h"
#include "scenes/scene_graph.h"

namespace borvak {

void HideInArcade::OnEnable() {
  const SceneGraph* graph = SceneGraph::instance();
  if (graph && graph->mode() == SceneGraph::Mode::ARCADE) GetEntity()->SetActive(false);
}

}  // namespace borvak
