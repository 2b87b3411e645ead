#include "audio/replace_music.h"

#include <algorithm>

#include "level/game_manager.h"

namespace borvak {

bool ReplaceMusic::Applies(bool storyMode, int progression) const {
  if (!storyMode || !replaceMusic || progressionsToReplace.empty()) return false;
  return std::find(progressionsToReplace.begin(), progressionsToReplace.end(), progression) !=
         progressionsToReplace.end();
}

// Mode and story position come from the scene flow; a scene without it plays every level as arcade, so
// nothing is replaced until it exists.
void ReplaceMusic::OnFirstFrame() {
  GameManager* gm = GameManager::instance();
  if (gm && Applies(!GameManager::IsArcadeMode(), StoryPosition())) gm->SetLevelMusic(replaceMusic);
}

int ReplaceMusic::StoryPosition() { return -1; }

}  // namespace borvak
