#pragma once
// An animation that shows itself and plays when signalled.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

class SignaledAnimation : public Component {
 public:
  void PerformAnimation();
  void OnCreate() override;

 private:
  Ref<Animator> _anim;
  Ref<SpriteRenderer> _sr;
};

}  // namespace borvak
