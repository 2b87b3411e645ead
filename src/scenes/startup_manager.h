#pragma once
// Display settings for the whole run, set once by the first scene: 60 frames a second with vertical sync,
// a screen that never sleeps, and portrait only (upright or upside down).
#include "platform/component.h"

namespace borvak {

class StartupManager : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
