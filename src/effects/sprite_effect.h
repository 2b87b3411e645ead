#pragma once
// A sprite drawn through a shader of its own: on creation the component makes a material from `shader` and
// gives it to the sprite renderer on its entity. The glitch's sprites (BoxResample, ChromaAber, GlitchNoise)
// build on it and write their values into the material.
#include <string>

#include "platform/component.h"
#include "platform/gfx/material.h"
#include "platform/object.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

class SpriteEffect : public Component {
 public:
  std::string shader;

  // What the sprite is drawn through; the shader may be unknown, and then the sprite shows as it is.
  const Material& GetMaterial() const { return _mat; }
  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  // The values into the material: on creation, and whenever a tool edits them.
  virtual void WriteMaterial() {}
  Material _mat;

 private:
  Ref<SpriteRenderer> _sr;
};

}  // namespace borvak
