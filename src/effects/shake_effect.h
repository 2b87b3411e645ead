#pragma once
// The screen shake: the frame swings by `resampleX` / `resampleY` of its size at `freqX` / `freqY` radians a
// second for `effectLength` seconds. A strength scales the swing, and past 1 quickens it by half the strength.
#include "effects/effect_module.h"
#include "platform/gfx/resample_kernels.h"

namespace borvak {

class ShakeEffect : public EffectModule {
 public:
  float effectLength = 0.1f;
  float resampleX = 0.005f;
  float resampleY = 0.005f;
  float freqX = 50;
  float freqY = 50;

  ShakeEffect() { shader = ResampleKernels::SHAKE; }
  // Ignored while the shake runs. 1 gives the designer values exactly.
  void SetShakeStrength(float mult);
  void OnCreate() override;

 protected:
  bool MovesThePicture() const override { return true; }
};

}  // namespace borvak
