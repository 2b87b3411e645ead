/*
 * Holds the one screen size, the drawing flag and a renderer created on first use. Size and flag
 * work without a renderer: SetSize resizes an existing one, and otherwise GetRenderer creates it
 * at the size last set.
 */
#include "platform/render/screen.h"

#include "platform/gfx/renderer.h"

namespace borvak {

namespace {
struct ScreenState {
  std::unique_ptr<Renderer> renderer;
  int width = Renderer::DEFAULT_WIDTH;
  int height = Renderer::DEFAULT_HEIGHT;
  bool drawing = true;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
  if (S().renderer) S().renderer->Resize(width, height);
}

bool Screen::DrawingEnabled() { return S().drawing; }
void Screen::SetDrawingEnabled(bool enabled) { S().drawing = enabled; }

Renderer& Screen::GetRenderer() {
  if (!S().renderer) S().renderer = std::make_unique<Renderer>(S().width, S().height);
  return *S().renderer;
}

void Screen::DrawOverlay(const Image* texture, Color color, float opacity) {
  // Checked before GetRenderer, so that an overlay with drawing off does not create a renderer.
  if (!S().drawing || opacity <= 0) return;
  GetRenderer().DrawOverlay(Overlay{texture, color, opacity});
}

}  // namespace borvak
