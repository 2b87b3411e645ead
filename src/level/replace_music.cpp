#include "level/replace_music.h"

#include <algorithm>

#include "level/game_manager.h"
#include "scenes/scene_graph.h"

namespace borvak {

bool ReplaceMusic::Applies(bool storyMode, int progression) const {
  if (!storyMode || !replaceMusic || progressionsToReplace.empty()) return false;
  return std::find(progressionsToReplace.begin(), progressionsToReplace.end(), progression) !=
         progressionsToReplace.end();
}

// Mode and story position come from the scene flow; without one every level plays as arcade.
void ReplaceMusic::OnFirstFrame() {
  const SceneGraph* flow = SceneGraph::instance();
  GameManager* gm = GameManager::instance();
  if (flow && gm && Applies(flow->mode() == SceneGraph::Mode::STORY, StoryPosition())) gm->SetLevelMusic(replaceMusic);
}

int ReplaceMusic::StoryPosition() {
  const SceneGraph* flow = SceneGraph::instance();
  return flow ? flow->progression() : -1;
}

}  // namespace borvak
