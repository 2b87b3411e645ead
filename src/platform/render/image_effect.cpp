/*
 * Turns the shader name into a material at creation; while the material has no shader,
 * EffectMaterial yields null.
 */
#include "platform/render/image_effect.h"

namespace borvak {

void ImageEffect::OnCreate() {
  if (!shader.empty()) _material.SetShader(shader);
}

const Material* ImageEffect::EffectMaterial() { return _material.Shader().empty() ? nullptr : &_material; }

}  // namespace borvak
