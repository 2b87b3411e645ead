#pragma once
// An orthographic camera. The main camera is the enabled one on an entity tagged "MainCamera", else the
// first enabled camera. Screen points are the game's screen space: pixels from the bottom-left corner.
#include "platform/component.h"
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
};

}  // namespace borvak
