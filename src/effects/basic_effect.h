#pragma once
// The frame through its shader, unchanged, for one second when timed.
#include "effects/effect_module.h"

namespace borvak {

class BasicEffect : public EffectModule {
 public:
  void OnCreate() override;
};

}  // namespace borvak
