#pragma once
// The costume's own animation after an unlock: the state "ButtonAnimation" of the state machine on its entity.
#include "workshop/shop_animator.h"

namespace borvak {

using CostumeAnimatorEvent = Event<>;

class CostumeAnimator : public ShopAnimator {
 public:
  void RunPressedAnimation() { PlayState("ButtonAnimation"); }
};

}  // namespace borvak
