#pragma once
// A full-screen effect on a camera's entity. Each enabled effect, in component order, draws the frame through
// its material (a shader registered by name with float and texture parameters); an effect whose shader is not
// supported, or with no material, passes the frame through unchanged.
#include <string>

#include "platform/component.h"
#include "platform/gfx/material.h"

namespace borvak {

class ImageEffect : public Component {
 public:
  std::string shader;  // the material's shader when the scene gives one
  // The material the frame goes through this frame; null to pass it through.
  virtual const Material* EffectMaterial();

  void OnCreate() override;
  Material& GetMaterial() { return _material; }

 protected:
  Material _material;
};

}  // namespace borvak
