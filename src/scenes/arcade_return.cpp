/*
 * On its first frame, activates the opener's Enabler if the scene graph reports a return from an
 * arcade game.
 */
#include "scenes/arcade_return.h"

#include "scenes/enabler.h"
#include "scenes/scene_graph.h"

namespace borvak {

void ArcadeReturn::OnFirstFrame() {
  SceneGraph* flow = SceneGraph::instance();
  if (!flow || !flow->TakeArcadeReturn()) return;
  if (Entity* e = opener.Get())
    if (Enabler* open = e->GetComponent<Enabler>()) open->Activate();
}

}  // namespace borvak
