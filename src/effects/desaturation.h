#pragma once
// The colour drains out over `fadeLength` seconds, down to `maxDesatAmount`, and stays so while it runs: the
// boss's mood.
#include "effects/effect_module.h"
#include "platform/gfx/colour_kernels.h"

namespace borvak {

class Desaturation : public EffectModule {
 public:
  float maxDesatAmount = 0.5f;
  float fadeLength = 0.25f;

  Desaturation() { shader = ColourKernels::DESATURATION; }
  void OnCreate() override;

 protected:
  void UpdateMaterial() override;
};

}  // namespace borvak
