/*
 * Sets up the shake's material and writes its swing and frequency, scaled by a strength that
 * cannot change while the shake runs.
 */
#include "effects/shake_effect.h"

namespace borvak {

void ShakeEffect::OnCreate() {
  MakeMaterial();
  // Needs the material from MakeMaterial; without one it returns and writes nothing.
  SetShakeStrength(1);
  SetEffectLength(effectLength);
  EffectModule::OnCreate();
}

void ShakeEffect::SetShakeStrength(float mult) {
  if (Running() || !_mat) return;
  const float m = mult != 1 ? mult * 0.5f : 1.0f;
  _mat->SetFloat(ResampleKernels::RESAMPLE_X_ID, resampleX * mult);
  _mat->SetFloat(ResampleKernels::RESAMPLE_Y_ID, resampleY * mult);
  _mat->SetFloat(ResampleKernels::FREQ_X_ID, freqX * m);
  _mat->SetFloat(ResampleKernels::FREQ_Y_ID, freqY * m);
}

}  // namespace borvak
