#pragma once
// Hides its entity whenever it is enabled in story mode.
#include "platform/component.h"

namespace borvak {

class HideInStory : public Component {
 public:
  void OnEnable() override;
};

}  // namespace borvak
