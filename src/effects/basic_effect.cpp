/*
 * Makes the material and sets the length before the base switches it off.
 */
#include "effects/basic_effect.h"

namespace borvak {

void BasicEffect::OnCreate() {
  MakeMaterial();
  SetEffectLength(1);
  EffectModule::OnCreate();
}

}  // namespace borvak
