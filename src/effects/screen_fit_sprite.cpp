/*
 * Scales the entity so that its sprite is as large as the main camera's orthographic view; the z
 * scale is kept, and without a renderer, a camera or a usable size nothing changes.
 */
#include "effects/screen_fit_sprite.h"

#include "platform/entity.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace borvak {

void ScreenFitSprite::FitScreen() {
  const SpriteRenderer* sr = GetComponent<SpriteRenderer>();
  const Camera* cam = Camera::Main();
  if (!sr || !cam) return;
  const Vec2 size = sr->SpriteSize();
  if (size.x <= 0 || size.y <= 0 || Screen::Height() <= 0) return;  // nothing to stretch
  const float s = cam->orthographicSize;
  // The orthographic size is half the height of the view: 5 on a 1920 x 1080 screen gives 10 units
  // by about 17.8.
  const float visibleHeight = 2 * s;
  const float visibleWidth = visibleHeight / static_cast<float>(Screen::Height()) * static_cast<float>(Screen::Width());
  Transform& t = GetTransform();
  t.SetLocalScale({visibleWidth / size.x, visibleHeight / size.y, t.LocalScale().z});
}

}  // namespace borvak
