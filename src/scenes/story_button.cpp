/*
 * Turns menu clicks into calls on the surviving SceneGraph, or into the inherited Activate once
 * the story is completed.
 */
#include "scenes/story_button.h"

#include "persistence/stat_manager.h"
#include "scenes/scene_graph.h"

namespace borvak {

void StoryButton::StoryClicked() {
  // Without the statistics service the story counts as not completed, so the click goes on to
  // resume.
  if (StatManager* sm = StatManager::instance(); sm && sm->storyCompleted()) {
    Activate();
    return;
  }
  // A negative position asks StoryGraphResume to use the saved one.
  if (SceneGraph* sg = SceneGraph::instance()) sg->StoryGraphResume(-1);
}

void StoryButton::SetProgressionAndLoad(int progression) {
  if (SceneGraph* sg = SceneGraph::instance()) sg->StoryGraphResume(progression);
}

}  // namespace borvak
