/*
 * Plays the named state on this entity's Animator, or nothing without one.
 */
#include "workshop/shop_animator.h"

#include "platform/entity.h"
#include "platform/anim/animator.h"

namespace borvak {

void ShopAnimator::PlayState(std::string_view state) {
  if (Animator* a = GetComponent<Animator>()) a->Play(state);
}

}  // namespace borvak
