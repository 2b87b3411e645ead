/*
 * Copies both offsets into the material; changing the fields alone does not.
 */
#include "effects/box_resample.h"

namespace borvak {

void BoxResample::WriteMaterial() {
  _mat.SetFloat(SpriteKernels::RESAMPLE_X_ID, resampleX);
  _mat.SetFloat(SpriteKernels::RESAMPLE_Y_ID, resampleY);
}

}  // namespace borvak
