#pragma once
// A white frame for `effectLength` seconds: the hit flash at its plainest.
#include "effects/effect_module.h"
#include "platform/gfx/colour_kernels.h"

namespace borvak {

class WhiteEffect : public EffectModule {
 public:
  float effectLength = 0.05f;

  WhiteEffect() { shader = ColourKernels::WHITENESS; }
  void OnCreate() override;

 protected:
  void UpdateMaterial() override;
};

}  // namespace borvak
