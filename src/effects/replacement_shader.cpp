/*
 * Hands the shader to the main camera on the first frame; an empty name changes nothing.
 */
#include "effects/replacement_shader.h"

#include "platform/render/camera.h"

namespace borvak {

void ReplacementShader::OnFirstFrame() {
  if (m_shader.empty()) return;
  if (Camera* cam = Camera::Main()) cam->SetReplacementShader(m_shader);
}

}  // namespace borvak
