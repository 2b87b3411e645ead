#include "scenes/timed_scene.h"

#include "platform/time.h"
#include "platform/world.h"
#include "scenes/cutscene_trace.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

void TimedScene::OnCreate() {
  _timeLeft = sceneTime;
  _transNow = false;
}

void TimedScene::OnFrame() {
  if (_timeLeft > 0) {
    _timeLeft -= Time::DeltaTime();
    return;
  }
  Transition* trans = GetComponent<Transition>();
  if (!_transNow) {
    _transNow = true;
    if (!useCustomFunction && !overrideGraph) TraceCutsceneStep("TimedScene");
    if (useTransition && trans) trans->StartTransition();
    else NextSceneNow();  // no fade to wait for: move on at once
    return;
  }
  // Asked again every frame until the scene changes; the scene flow's own guard keeps the story from
  // advancing twice, and only the first load request of a frame counts.
  if (trans && trans->IsFinished()) NextSceneNow();
}

void TimedScene::EndNow() { _timeLeft = 0; }

void TimedScene::NextSceneNow() {
  if (useCustomFunction) {
    UiBinding::InvokeAll(sceneFunction);
  } else if (overrideGraph) {
    World::Get().RequestLoad(destinationScene);
  } else if (SceneGraph* graph = SceneGraph::instance()) {
    graph->StoryGraphAdvance();
  }
}

}  // namespace borvak
