#pragma once
// A short zoom towards the side of a dodge: it rises from nothing to `zoomAmount` at half of `effectLength`
// and falls back by its end.
#include "effects/effect_module.h"
#include "platform/gfx/resample_kernels.h"

namespace borvak {

class DodgeZoomEffect : public EffectModule {
 public:
  float effectLength = 0.15f;
  float zoomAmount = 0.25f;

  DodgeZoomEffect() { shader = ResampleKernels::DODGE_ZOOM; }
  // 1 a dodge to the right, -1 to the left.
  void SetDirection(float direction);
  void OnCreate() override;

 protected:
  void UpdateMaterial() override;
  bool MovesThePicture() const override { return true; }
};

}  // namespace borvak
