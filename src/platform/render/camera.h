#pragma once
// An orthographic camera. The main camera is the enabled one on an entity tagged "MainCamera", else the
// first enabled camera. Screen points are the game's screen space: pixels from the bottom-left corner.
#include "platform/component.h"
#include <string>

#include "platform/gfx/material.h"
#include "platform/gfx/ortho_view.h"
#include "platform/math.h"

namespace borvak {

class Camera : public Component {
 public:
  float orthographicSize = 10;  // half the visible height in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  static Camera* Main();
  OrthoView View() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // z of the result is the camera's own depth (the near plane of a 2D game).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  int PixelWidth() const;
  int PixelHeight() const;

  // Draws every sprite through this shader (sprites with a material of their own keep it); empty to stop.
  void SetReplacementShader(const std::string& shader);
  void ResetReplacementShader() { SetReplacementShader({}); }
  const Material* ReplacementMaterial() const { return _replacement.Shader().empty() ? nullptr : &_replacement; }

 private:
  Material _replacement;
};

}  // namespace borvak
