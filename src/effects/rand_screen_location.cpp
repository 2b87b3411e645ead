/*
 * Measures the main camera's world rectangle once, on creation, then moves the object to a random
 * point inside it at a fixed frame interval. A camera that moves or zooms later does not change
 * the range.
 */
#include "effects/rand_screen_location.h"

#include "platform/random.h"
#include "platform/entity.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/transform.h"

namespace borvak {

void RandScreenLocation::OnCreate() {
  _tr = &GetTransform();
  if (const Camera* cam = Camera::Main()) {
    const Vec3 lowerLeft = cam->ScreenToWorldPoint({0, 0, 0});
    const Vec3 upperRight =
        cam->ScreenToWorldPoint({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), 0});
    // The order follows Extents: top, bottom, right, left.
    _worldExtents = {upperRight.y, lowerLeft.y, upperRight.x, lowerLeft.x};
  }
  _frameCnt = framesOffset;
}

void RandScreenLocation::OnFrame() {
  // With 5 frames per location, offset 0 jumps on the first frame and offset 2 on the fourth, when
  // the count reaches 5.
  const unsigned n = _frameCnt++;
  // With no frames in a location there is no place to stay at: it stays put.
  if (framesInLocation == 0 || n % framesInLocation != 0) return;
  _position = {Random::Range(_worldExtents.left + SCREEN_EPSILON, _worldExtents.right - SCREEN_EPSILON),
               Random::Range(_worldExtents.bottom + SCREEN_EPSILON, _worldExtents.top - SCREEN_EPSILON), 0};
  _tr->SetPosition(_position);
}

}  // namespace borvak
