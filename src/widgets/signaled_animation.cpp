/*
 * Looks up the animator and sprite renderer once at creation; a signal then enables the sprite and
 * sets the "play" trigger, skipping whichever is absent.
 */
#include "widgets/signaled_animation.h"

#include "platform/entity.h"
#include "platform//anim/animator.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

void SignaledAnimation::OnCreate() {
  _anim = GetComponent<Animator>();
  _sr = GetComponent<SpriteRenderer>();
}

void SignaledAnimation::PerformAnimation() {
  if (SpriteRenderer* sr = _sr.Get()) sr->SetEnabled(true);
  if (Animator* anim = _anim.Get()) anim->SetTrigger("play");
}

}  // namespace borvak
