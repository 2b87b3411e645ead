#pragma once
// The arcade progress marker: its animation moves on by half a wave on the "halfWave" trigger.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Animator;

class VisualProgress : public Component {
 public:
  void AdvanceHalfWave();
  void OnCreate() override;

 private:
  Ref<Animator> _animator;
};

}  // namespace borvak
