#pragma once
// The mechanic seen across the clearing by the wreck: she waves while Ace walks and stops when Ace does.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Animator;

class JungleMech : public Component {
 public:
  void StartWave();
  void StopWave();

  void OnCreate() override;

 private:
  Ref<Animator> _animator;
};

}  // namespace borvak
