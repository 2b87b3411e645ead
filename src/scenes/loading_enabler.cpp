/*
 * On creation, looks up the scene graph's progression in two lists and, on a match, activates one
 * object or deactivates the other. Without a match or a scene graph, both objects are left as they
 * were.
 */
#include "scenes/loading_enabler.h"

#include <algorithm>

#include "scenes/scene_graph.h"

namespace borvak {

namespace {
bool Lists(const std::vector<int>& list, int position) {
  return std::find(list.begin(), list.end(), position) != list.end();
}
}  // namespace

void LoadingEnabler::OnCreate() {
  const SceneGraph* sg = SceneGraph::instance();
  if (!sg) return;
  const int position = sg->progression();
  if (objectToEnable && !progressionsToEnable.empty() && Lists(progressionsToEnable, position))
    objectToEnable->SetActive(true);
  if (objectToDisable && !progressionsToDisable.empty() && Lists(progressionsToDisable, position))
    objectToDisable->SetActive(false);
}

}  // namespace borvak
