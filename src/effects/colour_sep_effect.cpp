/*
 * Lowers the separation strength in a straight line over the run.
 */
#include "effects/colour_sep_effect.h"

#include "effects/reduced_motion.h"

namespace borvak {

void ColourSepEffect::OnCreate() {
  MakeMaterial();
  SetEffectLength(effectLength);
  EffectModule::OnCreate();
}

void ColourSepEffect::UpdateMaterial() {
  // At 0.02 s of 0.05 s the first factor is 0.6.
  _mat->SetFloat(ColourSeparation::INTENSITY, (1 - Elapsed() / EffectLength()) * effectMult * ReducedMotion::FlashScale());
}

}  // namespace borvak
