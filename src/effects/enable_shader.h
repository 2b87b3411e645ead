#pragma once
// A gesture-switched full-screen effect through a material made from a shader name.
#include <string>

#include "effects/toggled_effect.h"

namespace borvak {

class EnableShader : public ToggledEffect {
 public:
  std::string m_shader;

  void OnCreate() override;

 protected:
  const Material* ToggledMaterial() const override { return m_shader.empty() ? nullptr : &_material; }
};

}  // namespace borvak
