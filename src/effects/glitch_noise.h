#pragma once
// A noise overlay of the glitch: `noiseTexture` tiled `textureScale` times across the sprite at
// `noiseIntensity` opacity, jumping about every frame. With reduced motion it is a still veil of the noise's
// mean colour that fades in over FADE_SECONDS after it appears. The values reach the material when it is made.
#include "effects/sprite_effect.h"
#include "platform/assets.h"
#include "platform/gfx/image.h"
#include "platform/gfx/sprite_kernels.h"

namespace borvak {

class GlitchNoise : public SpriteEffect {
 public:
  static constexpr float FADE_SECONDS = 1.5f;

  AssetRef<Image> noiseTexture;
  float textureScale = 4.32f;     // 0 .. 10 in the editor
  float noiseIntensity = 0.294f;  // 0 .. 1

  GlitchNoise() { shader = SpriteKernels::GLITCH_NOISE; }
  void OnValuesEdited() { WriteMaterial(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 protected:
  void WriteMaterial() override;

 private:
  void UpdateLook();
  double _shownAt = 0;  // real time of the last enable
};

}  // namespace borvak
