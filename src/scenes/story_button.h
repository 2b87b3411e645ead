#pragma once
// The menu's story entry. Once the story has been completed it opens its menu (the Enabler's groups)
// instead of resuming, so the player can pick a step; otherwise it resumes at the saved position.
#include "scenes/enabler.h"

namespace borvak {

class StoryButton : public Enabler {
 public:
  void StoryClicked();
  void SetProgressionAndLoad(int progression);
};

}  // namespace borvak
