#pragma once
// An animation that plays once, when its entity passes below triggerY, optionally with a sound.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

class TriggeredAnimation : public Component {
 public:
  float triggerY = 3.0f;
  float animationScale = 2.2f;
  AssetRef<AudioClip> sound;

  void TriggerShake();
  void PerformAnimation();
  bool Playing() const { return _playing; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<Animator> _anim;
  Ref<SpriteRenderer> _sr;
  bool _playing = false;
};

}  // namespace borvak
