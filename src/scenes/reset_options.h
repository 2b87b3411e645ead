#pragma once
// Clears the arcade choices (the menu's and the options service's) when its scene starts; whether
// footsteps sound is kept.
#include "platform/component.h"

namespace borvak {

class ResetOptions : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
