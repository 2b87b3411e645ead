#pragma once
// A point popup: its animation calls AnimationEnd at its end, and the popup goes back to its pool.
#include "platform/component.h"

namespace borvak {

class Popup : public Component {
 public:
  void AnimationEnd();
  void ResetAnimation() {}
};

}  // namespace borvak
