#pragma once
// An animation of the shop whose end paces the purchase: the animation's own event calls AnimationComplete
// at its end, which raises animationComplete. UnlockAnimator and CostumeAnimator differ in the state they play.
#include <string_view>

#include "platform/component.h"
#include "platform/event.h"

namespace borvak {

class ShopAnimator : public Component {
 public:
  Event<> animationComplete;

  void AnimationComplete() { animationComplete.Raise(); }

 protected:
  void PlayState(std::string_view state);
};

}  // namespace borvak
