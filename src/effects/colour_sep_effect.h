#pragma once
// Red and blue pulled apart, strongest at the start and gone after `effectLength` seconds.
#include "effects/effect_module.h"
#include "platform/gfx/colour_separation.h"
#include "platform/gfx/shader_registry.h"

namespace borvak {

class ColourSepEffect : public EffectModule {
 public:
  float effectLength = 0.05f;
  float effectMult = 1;

  ColourSepEffect() { shader = ShaderRegistry::COLOUR_SEPARATION; }
  void OnCreate() override;

 protected:
  void UpdateMaterial() override;
};

}  // namespace borvak
