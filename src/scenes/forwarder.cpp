/*
 * Advances the story graph on the first frame, if there is one.
 */
#include "scenes/forwarder.h"

#include "scenes/scene_graph.h"

namespace borvak {

void Forwarder::OnFirstFrame() {
  if (SceneGraph* sg = SceneGraph::instance()) sg->StoryGraphAdvance();
}

}  // namespace borvak
