#pragma once
// A glitch sprite whose red, green and blue each come from their own offset. As with BoxResample, the values
// reach the material when it is made (and through SetResamplesToZero).
#include "effects/chroma_aber_props.h"
#include "effects/sprite_effect.h"
#include "platform/gfx/sprite_kernels.h"

namespace borvak {

class ChromaAber : public SpriteEffect {
 public:
  ChromaAberProps shaderProperties;

  ChromaAber() { shader = SpriteKernels::CHROMA_ABER; }
  void SetResamplesToZero();
  void OnValuesEdited() { WriteMaterial(); }

 protected:
  void WriteMaterial() override;
};

}  // namespace borvak
