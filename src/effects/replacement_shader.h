#pragma once
// Draws every sprite of the main camera through one shader (sprites with a material of their own keep it).
#include <string>

#include "platform/component.h"

namespace borvak {

class ReplacementShader : public Component {
 public:
  std::string m_shader;

  void OnFirstFrame() override;
};

}  // namespace borvak
