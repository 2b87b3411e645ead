#pragma once
// A full-screen effect that a gesture on the camera's entity switches on and off (a tap, or a swipe to the
// left or the right, by `m_input`), starting as `m_initial` says. The frame goes through the material while
// it is switched on and the material's shader is supported, and passes unchanged otherwise. The base of
// EnableMaterial and EnableShader, which differ only in where the material comes from.
#include "platform/gfx/material.h"
#include "platform/object.h"
#include "platform/render/image_effect.h"

namespace borvak {

class InputManager;

enum class EnableType { TAP = 0, LEFT = 1, RIGHT = 2 };

class ToggledEffect : public ImageEffect {
 public:
  bool m_initial = false;
  EnableType m_input = EnableType::TAP;

  void ToggleEnable();
  bool Running() const { return _running; }
  bool Supported() const { return _supported; }

  const Material* EffectMaterial() override;
  void OnCreate() override;
  void OnDestroyed() override;

 protected:
  // Null when there is none.
  virtual const Material* ToggledMaterial() const = 0;

 private:
  bool _running = false;
  bool _supported = false;
  Ref<InputManager> _input;
};

}  // namespace borvak
