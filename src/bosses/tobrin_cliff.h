#pragma once
// Tobrin on the cliff path: he jumps out of his skin when the player runs past, and freezes in his fright
// (his animation calls FreezeAnimation at its end). A sweeper tagged "Destroyer" clears him away.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Animator;

class TobrinCliff : public Component {
 public:
  void FreezeAnimation();

  void OnCreate() override;
  void OnContactBegin(Collider& other) override;

 private:
  Ref<Animator> _anim;
};

}  // namespace borvak
