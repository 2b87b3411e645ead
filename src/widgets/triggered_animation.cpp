/*
 * Checks the entity's height each frame until it drops below triggerY, then plays the sound and
 * the animation and stops checking.
 */
#include "widgets/triggered_animation.h"

#include "audio/sound_manager.h"
#include "core/effect_link.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

void TriggeredAnimation::OnCreate() {
  _anim = GetComponent<Animator>();
  _sr = GetComponent<SpriteRenderer>();
  // Hidden only when there is an animator as well; a sprite without one stays visible.
  if (_anim && _sr) _sr->SetEnabled(false);
}

void TriggeredAnimation::OnFrame() {
  // Strictly below: with triggerY 3, a height of 3 still waits and 2.9 triggers.
  if (_playing || GetTransform().Position().y >= triggerY) return;
  if (SoundManager* sm = SoundManager::instance(); sm && sound) sm->PlayPickupSound(sound);
  PerformAnimation();
  // Only this path sets the flag, so calling PerformAnimation directly does not use up the
  // automatic trigger.
  _playing = true;
}

void TriggeredAnimation::PerformAnimation() {
  GetTransform().SetLocalScale({animationScale, animationScale, 0});
  if (SpriteRenderer* sr = _sr.Get()) sr->SetEnabled(true);
  if (Animator* anim = _anim.Get()) anim->SetTrigger("play");
}

void TriggeredAnimation::TriggerShake() {
  EffectLink* fx = EffectLink::Current();
  if (!fx) return;
  fx->TriggerStrongScreenShake();
  fx->TriggerHitEffect();
  fx->TriggerDeviceVibration(EffectLink::STRONG_VIBRATION_MS);
}

}  // namespace borvak
