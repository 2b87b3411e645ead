#pragma once
// The screen the game draws into: one portrait frame buffer of a configurable size. In a window it is shown
// scaled; headless it can be written as PNG. Drawing can be switched off (headless --no-render) and then
// everything that draws does nothing, while layout queries still answer.
#include <memory>
#include <string>

#include "platform/gfx/image.h"
#include "platform/math.h"

namespace borvak {

class Renderer;

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static bool DrawingEnabled();
  static void SetDrawingEnabled(bool enabled);
  static Renderer& GetRenderer();

  // A full-screen overlay stretched from the top-left corner at an opacity, drawn at once over what is in
  // the frame; call it from an OnOverlay hook so it lands over everything. Without a texture, a solid colour.
  static void DrawOverlay(const Image* texture, Color color, float opacity);
};

}  // namespace borvak
