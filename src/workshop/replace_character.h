#pragma once
// Gives the player of a story level another look on the level's first frame: the look worn from the
// workshop's shop (StoryLook), when the record owns it and `looks` has its controller, and over that
// `replaceController` at the story positions listed (a step the story wants played in a look of its own).
// Arcade play keeps the look chosen in the menu.
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "workshop/costume_entry.h"

namespace borvak {

class ReplaceCharacter : public Component {
 public:
  AssetRef<AnimController> replaceController;
  std::vector<int> progressionsToReplace;
  std::vector<CostumeEntry> looks;  // the controller of each look the shop sells

  void OnFirstFrame() override;
};

}  // namespace borvak
