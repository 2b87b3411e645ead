/*
 * Converts between world and screen points through an OrthoView built anew on each call from the
 * transform and Screen, so camera moves and resizes take effect at once.
 */
#include "platform/render/camera.h"

#include "platform/entity.h"
#include "platform/render/screen.h"
#include "platform/world.h"

namespace borvak {

Camera* Camera::Main() {
  if (Entity* tagged = Entity::FindWithTag("MainCamera"))
    if (auto* c = tagged->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
  // Also reached when the tagged entity has no enabled camera. RenderFrame and IsVisible both
  // allow for a null result.
  return World::Get().FindComponent<Camera>();
}

OrthoView Camera::View() const {
  OrthoView v;
  const Vec3 p = GetTransform().Position();
  v.position = {p.x, p.y};
  v.orthographicSize = orthographicSize > 0 ? orthographicSize : 1;
  v.background = backgroundColor;
  v.screenWidth = Screen::Width();
  v.screenHeight = Screen::Height();
  return v;
}

void Camera::SetReplacementShader(const std::string& shader) { _replacement.SetShader(shader); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 s = View().WorldToScreen(world.XY());
  // The view counts y down from the top, so it is flipped here: at height 1000, view y 200 becomes
  // 800.
  return {s.x, static_cast<float>(Screen::Height()) - s.y, world.z - GetTransform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 w = View().ScreenToWorld({screen.x, static_cast<float>(Screen::Height()) - screen.y});
  return {w.x, w.y, GetTransform().Position().z + screen.z};
}

}  // namespace borvak
