#pragma once
// Turns the scene into one frame: the main camera's view, every enabled sprite renderer of an active entity
// (by sorting order, then creation order), the camera's effects, the interface. Overlays are drawn after this
// by the components' overlay hooks (Screen::DrawOverlay).
#include <functional>

#include "platform/gfx/draw_list.h"

namespace borvak {

class SpriteRenderer;

class RenderSystem {
 public:
  static void Register(SpriteRenderer* r);
  static void Unregister(SpriteRenderer* r);
  // The interface layer adds its screen-space requests here once a frame.
  static void SetUiBuilder(std::function<void(DrawList& ui)> build);
  // Extra world-space requests (debug shapes, labels) from the game, once a frame.
  static void AddWorldBuilder(std::function<void(DrawList& world)> build);
  static void ClearBuilders();
  // Draws the frame into the screen's frame buffer; does nothing while drawing is off.
  static void RenderFrame();
};

}  // namespace borvak
