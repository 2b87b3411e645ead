/*
 * Computes an orthographic size from a sprite's world size and the screen's shape, and writes it
 * to the camera. It runs on creation if resizeOnAwake is set, or later through the static trigger,
 * which reaches the instance that registered itself last. Without a sprite, a camera or a screen
 * of some size the camera keeps its value.
 */
#include "effects/ortho_resizer.h"

#include <cmath>

#include "platform/entity.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

Ref<OrthoResizer> OrthoResizer::_us;

float OrthoResizer::FittedSize(FitType type, float worldWidth, float worldHeight, int screenWidth, int screenHeight) {
  if (type == FitType::HEIGHT) return worldHeight / 2;
  // Orthographic size is half the visible height, hence the 2. On a 1080 by 1920 screen aspect is
  // 1.125, so a sprite 9 units wide gives size 8: 16 units high, 9 across.
  const float aspect = 2.0f * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return worldWidth / aspect;
}

void OrthoResizer::OnCreate() {
  _us = this;
  if (resizeOnAwake) OrthoResize();
}

void OrthoResizer::TriggerOrthoResize() {
  if (OrthoResizer* us = _us.Get()) us->OrthoResize();
}

void OrthoResizer::OrthoResize() {
  Entity* target = fitInScreen.Get();
  const SpriteRenderer* sr = target ? target->GetComponent<SpriteRenderer>() : nullptr;
  if (!sr || !sr->sprite) return;
  Camera* cam = cameraToResize ? cameraToResize.Get() : Camera::Main();
  if (!cam || Screen::Width() <= 0 || Screen::Height() <= 0) return;
  const Vec3 scale = target->transform.LossyScale();
  const Vec2 size = sr->SpriteSize();
  // A mirrored sprite is as wide as an unmirrored one.
  const float fitted = FittedSize(fitType, std::abs(scale.x) * size.x, std::abs(scale.y) * size.y, Screen::Width(),
                                  Screen::Height());
  if (fitted > 0) cam->orthographicSize = fitted;
}

}  // namespace borvak
