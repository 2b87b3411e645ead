/*
 * Moves the image along one axis each frame, and with clampSlide on tests its corners against the
 * screen's to decide when to stop. The first frame finds the rectangle and, for a stationary
 * camera, measures the screen once; otherwise each test measures it again.
 */
#include "effects/image_slider.h"

#include "platform/entity.h"
#include "platform/render/screen.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

void ImageSlider::PopulateScreenCorners() {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  _screenCorners[0] = {0, 0, 0};
  _screenCorners[1] = {0, h, 0};
  _screenCorners[2] = {w, h, 0};
  _screenCorners[3] = {w, 0, 0};
}

void ImageSlider::OnFirstFrame() {
  _rt = GetComponent<UiRect>();
  if (stationaryCamera) PopulateScreenCorners();
}

bool ImageSlider::SlideIsOver() {
  UiRect* rt = _rt.Get();
  // Without a rectangle the slide has no end, clamped or not.
  if (!rt) return false;
  Vec3 c[4];  // bottom-left, top-left, top-right, bottom-right
  rt->GetWorldCorners(c);
  if (!stationaryCamera) PopulateScreenCorners();
  const Vec3* s = _screenCorners;
  switch (slideType) {
    // The trailing edge is what counts: sliding right ends once the image's left side is past the
    // screen's left side. At speed 1 and 60 frames a second a step is 1.1 pixels, so a left edge
    // at -1 goes to 0.1 and stays there.
    case SlideType::SlideRight: return c[1].x > s[1].x || c[0].x > s[0].x;
    case SlideType::SlideLeft: return c[2].x < s[2].x || c[3].x < s[3].x;
    case SlideType::SlideUp: return c[0].y > s[0].y || c[3].y > s[3].y;
    case SlideType::SlideDown: return c[1].y < s[1].y || c[2].y < s[2].y;
    case SlideType::Default: return false;
  }
  return false;
}

void ImageSlider::OnFrame() {
  if (_stopSlide) return;
  Transform& t = GetTransform();
  Vec3 p = t.Position();
  const float d = Time::DeltaTime() * slideSpeed * PIXELS_PER_SECOND;
  switch (slideType) {
    case SlideType::SlideRight: p.x += d; break;
    case SlideType::SlideLeft: p.x -= d; break;
    case SlideType::SlideUp: p.y += d; break;
    case SlideType::SlideDown: p.y -= d; break;
    case SlideType::Default: break;
  }
  // The edge is tested where the image stood before this frame's step, so it may end one step past it.
  if (clampSlide && SlideIsOver()) {
    // Only a stationary camera makes the stop final; otherwise the test repeats each frame, and a
    // changed screen can let the image move on.
    if (stationaryCamera) _stopSlide = true;
    return;
  }
  t.SetPosition(p);
}

}  // namespace borvak
