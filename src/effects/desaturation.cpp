#include "effects/desaturation.h"

#include <algorithm>

namespace borvak {

void Desaturation::OnCreate() {
  MakeMaterial();
  if (_mat) _mat->SetFloat(ColourKernels::DESATURATION_ID, 0);
  SetEffectLength(fadeLength);
  EffectModule::OnCreate();
}

// A fade length of 0 or less desaturates at once.
void Desaturation::UpdateMaterial() {
  const float ramp = fadeLength > 0 ? Elapsed() / fadeLength : 1.0f;
  _mat->SetFloat(ColourKernels::DESATURATION_ID, std::clamp(ramp, 0.0f, std::max(0.0f, maxDesatAmount)));
}

}  // namespace borvak
