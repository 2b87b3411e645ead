#include "effects/white_effect.h"

#include "effects/reduced_motion.h"

namespace borvak {

void WhiteEffect::OnCreate() {
  MakeMaterial();
  SetEffectLength(effectLength);
  EffectModule::OnCreate();
}

// Full white, or a quarter of it with reduced motion.
void WhiteEffect::UpdateMaterial() { _mat->SetFloat(ColourKernels::WHITENESS_ID, ReducedMotion::FlashScale()); }

}  // namespace borvak
