/*
 * Resizes the rectangle once, on the first frame, from its size at that time. The fit type, or for
 * Default a comparison of shapes, picks the side that matches the screen, and the other side
 * follows in proportion. Both are divided by the parent's scale, which would otherwise multiply
 * them again on screen.
 */
#include "effects/resizer.h"

#include "platform/entity.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

Vec2 Resizer::fitHeightNewDims(Vec3 scale, Vec2 nonStretchDims) {
  const float h = static_cast<float>(Screen::Height());
  // For a screen 1000 high, a 200 by 100 rectangle and parent scale 2, this gives 1000 by 500,
  // seen as 2000 by 1000.
  return {h / nonStretchDims.y * nonStretchDims.x / scale.x, h / scale.y};
}

Vec2 Resizer::fitWidthNewDims(Vec3 scale, Vec2 nonStretchDims) {
  const float w = static_cast<float>(Screen::Width());
  return {w / scale.x, w / nonStretchDims.x * nonStretchDims.y / scale.y};
}

bool Resizer::FitsHeight(FitType type, Vec2 nonStretchDims, int screenWidth, int screenHeight) {
  if (type == FitType::FitHeight) return true;
  if (type == FitType::FitWidth) return false;
  // A 1920 by 1080 screen counts as 1, so a 3:2 rectangle fits the height and a 2:3 one the width.
  const float aspect = static_cast<float>(screenWidth / screenHeight);  // whole-number division on purpose
  return nonStretchDims.x / nonStretchDims.y > aspect;
}

void Resizer::OnFirstFrame() {
  UiRect* rect = GetComponent<UiRect>();
  Entity* parent = GetEntity()->Parent();
  if (!rect || !parent || !parent->GetComponent<UiRect>()) return;
  const Vec2 dims = rect->Size();
  const Vec3 s = parent->transform.LossyScale();
  // A rectangle or parent scale of no size has no shape to keep.
  if (dims.x == 0 || dims.y == 0 || s.x == 0 || s.y == 0 || Screen::Height() <= 0) return;
  const bool height = FitsHeight(fitType, dims, Screen::Width(), Screen::Height());
  rect->SetSize(height ? fitHeightNewDims(s, dims) : fitWidthNewDims(s, dims));
}

}  // namespace borvak
