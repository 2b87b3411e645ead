/*
 * Gives the material its shader before the base's creation step runs.
 */
#include "effects/enable_shader.h"

namespace borvak {

void EnableShader::OnCreate() {
  _material.SetShader(m_shader);
  ToggledEffect::OnCreate();
}

}  // namespace borvak
