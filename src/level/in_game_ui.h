#pragma once
// Hides the in-game canvas when a menu takes over the screen.
#include "platform/component.h"

namespace borvak {

class InGameUI : public Component {
 public:
  static void Hide();
};

}  // namespace borvak
