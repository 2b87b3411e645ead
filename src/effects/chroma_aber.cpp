/*
 * Copies the six channel offsets from the fields into the material as one set.
 */
#include "effects/chroma_aber.h"

namespace borvak {

void ChromaAber::SetResamplesToZero() {
  // Empty braces restore the defaults, all 0, so the three colours line up again.
  shaderProperties = {};
  WriteMaterial();
}

void ChromaAber::WriteMaterial() {
  const ChromaAberProps& p = shaderProperties;
  _mat.SetFloat(SpriteKernels::RED_X_ID, p.resampleRedX);
  _mat.SetFloat(SpriteKernels::RED_Y_ID, p.resampleRedY);
  _mat.SetFloat(SpriteKernels::GREEN_X_ID, p.resampleGreenX);
  _mat.SetFloat(SpriteKernels::GREEN_Y_ID, p.resampleGreenY);
  _mat.SetFloat(SpriteKernels::BLUE_X_ID, p.resampleBlueX);
  _mat.SetFloat(SpriteKernels::BLUE_Y_ID, p.resampleBlueY);
}

}  // namespace borvak
