/*
 * Measures the main camera's view and works out the velocity once, at creation, then moves the
 * entity on from its current position each frame and wraps it at the edges. Later changes to the
 * camera, `scanDir` or `scanSpeed` have no effect on it.
 */
#include "effects/screen_scan.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace borvak {

void ScreenScan::OnCreate() {
  _tr = &GetTransform();
  if (const Camera* cam = Camera::Main()) {
    const Vec3 low = cam->ScreenToWorldPoint({0, 0, 0});
    const Vec3 high = cam->ScreenToWorldPoint({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), 0});
    _worldExtents = {high.y, low.y, high.x, low.x};
    _haveExtents = true;
  }
  // A zero direction is left as it is, since dividing by its length would give NaN; the line then
  // stands still.
  if (const float length = scanDir.Length(); length > 0) scanDir = scanDir / length;
  _moveVector = scanDir * scanSpeed;
}

void ScreenScan::OnFrame() {
  const Vec3 p = _tr->Position();
  const float dt = Time::DeltaTime();
  _position = Vec2{p.x, p.y} + _moveVector * dt;
  if (_haveExtents) {
    const Extents& e = _worldExtents;
    // SCREEN_EPSILON puts the line just inside the opposite edge.
    if (_position.x > e.right) _position.x = e.left + SCREEN_EPSILON;
    else if (_position.x < e.left) _position.x = e.right - SCREEN_EPSILON;
    else if (_position.y > e.top) _position.y = e.bottom + SCREEN_EPSILON;
    else if (_position.y < e.bottom) _position.y = e.top - SCREEN_EPSILON;
  }
  _tr->SetPosition({_position.x, _position.y, 0});
}

}  // namespace borvak
