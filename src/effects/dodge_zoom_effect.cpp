/*
 * Writes the zoom from the elapsed time on each drawn frame, while the direction is written only
 * on request.
 */
#include "effects/dodge_zoom_effect.h"

namespace borvak {

void DodgeZoomEffect::OnCreate() {
  MakeMaterial();
  if (_mat) _mat->SetFloat(ResampleKernels::ZOOM_ID, zoomAmount);
  SetEffectLength(effectLength);
  EffectModule::OnCreate();
}

void DodgeZoomEffect::SetDirection(float direction) {
  if (_mat) _mat->SetFloat(ResampleKernels::X_DIR_ID, direction);
}

// A triangle over the length in force.
void DodgeZoomEffect::UpdateMaterial() {
  const float length = EffectLength();
  const float e = Elapsed();
  // With length 0.15 and zoomAmount 0.25, both e = 0.03 and e = 0.12 give rise 0.4, a zoom of 0.1.
  const float rise = e < length / 2 ? 2 * e / length : 2 - 2 * e / length;
  _mat->SetFloat(ResampleKernels::ZOOM_ID, zoomAmount * rise);
}

}  // namespace borvak
