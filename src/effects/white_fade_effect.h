#pragma once
// A flash that starts white and fades back to the picture over `effectLength` seconds.
#include "effects/effect_module.h"
#include "platform/gfx/colour_kernels.h"

namespace borvak {

class WhiteFadeEffect : public EffectModule {
 public:
  float effectLength = 0.05f;

  WhiteFadeEffect() { shader = ColourKernels::WHITENESS; }
  void OnCreate() override;

 protected:
  void UpdateMaterial() override;
};

}  // namespace borvak
