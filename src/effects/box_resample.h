#pragma once
// A glitch block: the sprite's picture slid by (`resampleX`, `resampleY`) of its size inside its own frame.
// The values reach the material when it is made; changed later (by the glitch), they show from the next
// creation on.
#include "effects/sprite_effect.h"
#include "platform/gfx/sprite_kernels.h"

namespace borvak {

class BoxResample : public SpriteEffect {
 public:
  float resampleX = 0.05f;  // -0.2 .. 0.2 in the editor
  float resampleY = 0.05f;

  BoxResample() { shader = SpriteKernels::BOX_RESAMPLE; }
  // What an editor does after changing the values.
  void OnValuesEdited() { WriteMaterial(); }

 protected:
  void WriteMaterial() override;
};

}  // namespace borvak
