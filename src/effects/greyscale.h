#pragma once
// The frame in grey, lifted by `brightness` (a fraction of white).
#include "effects/effect_module.h"
#include "platform/gfx/colour_kernels.h"

namespace borvak {

class Greyscale : public EffectModule {
 public:
  float brightness = 0.025f;

  Greyscale() { shader = ColourKernels::GREYSCALE; }
  void OnCreate() override;
};

}  // namespace borvak
