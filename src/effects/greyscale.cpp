/*
 * Puts the brightness into the greyscale material before the base class's own creation step runs.
 */
#include "effects/greyscale.h"

namespace borvak {

void Greyscale::OnCreate() {
  MakeMaterial();
  if (_mat) _mat->SetFloat(ColourKernels::BRIGHTNESS_ID, brightness);
  EffectModule::OnCreate();
}

}  // namespace borvak
