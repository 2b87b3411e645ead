#pragma once
// Shows the sprite on its entity only from a saved story position on. Decided once, on creation; without
// the statistics service the sprite is left as the scene has it.
#include "platform/component.h"

namespace borvak {

class ProgressConditionalSprite : public Component {
 public:
  int minProgress = 0;  // inclusive

  void OnCreate() override;
};

}  // namespace borvak
