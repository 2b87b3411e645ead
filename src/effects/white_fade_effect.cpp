#include "effects/white_fade_effect.h"

#include "effects/reduced_motion.h"

namespace borvak {

void WhiteFadeEffect::OnCreate() {
  MakeMaterial();
  SetEffectLength(effectLength);
  EffectModule::OnCreate();
}

// The fall is measured over the length in force, which is `effectLength` whenever that is usable.
void WhiteFadeEffect::UpdateMaterial() {
  _mat->SetFloat(ColourKernels::WHITENESS_ID, (1 - Elapsed() / EffectLength()) * ReducedMotion::FlashScale());
}

}  // namespace borvak
