/*
 * Looks up the animator and image of its own entity once, on creation. Showing and animating are
 * independent: making the image visible starts no animation, and playing a state does not reveal
 * it.
 */
#include "level/unpause_countdown.h"

#include "platform/entity.h"
#include "platform//anim/animator.h"
#include "platform/ui/ui_image.h"

namespace borvak {

void UnpauseCountdown::OnCreate() {
  _anim = GetComponent<Animator>();
  _img = GetComponent<UiImage>();
}

void UnpauseCountdown::UnpauseVisible(bool setVisible) {
  if (UiImage* img = _img.Get()) img->SetEnabled(setVisible);
}

void UnpauseCountdown::TriggerNewAnimation(std::string animState) {
  if (Animator* anim = _anim.Get()) anim->Play(animState, 0, 0);
}

}  // namespace borvak
