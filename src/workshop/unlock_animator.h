#pragma once
// The shop's unlock animation: the state "Unlock" of the state machine on its entity.
#include "workshop/shop_animator.h"

namespace borvak {

using UnlockAnimatorEvent = Event<>;

class UnlockAnimator : public ShopAnimator {
 public:
  void RunPressedAnimation() { PlayState("Unlock"); }
};

}  // namespace borvak
