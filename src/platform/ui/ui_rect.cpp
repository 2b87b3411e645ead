/*
 * Turns anchors, pivots and offsets into a size and a local position, and local rectangles into
 * bounds on screen. A query such as ScreenRect or Size first calls Layout, which climbs through
 * ContentRect to the root canvas and lays out the ancestors on the way back down. The interface
 * walk starts at the top instead and calls ChildRect for one entity at a time. Both reach
 * LayoutIn, which stores _size and writes the transform, so LocalRect is current only after one of
 * them has run.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/entity.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace borvak {

namespace {
Canvas* RootCanvasOn(const Entity* e) {
  auto* c = e->GetComponent<Canvas>();
  return c && c->IsRoot() ? c : nullptr;
}
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Rect UiRect::ScreenLocal() {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {-w * 0.5f, -h * 0.5f, w, h};
}

void UiRect::LayoutIn(const Rect& p) {
  // With anchors 0 and 1 in a parent 800 wide, a sizeDelta of -20 gives 780. With equal anchors
  // the first term is 0 and sizeDelta is the size itself.
  _size = {(anchorMax.x - anchorMin.x) * p.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.h + sizeDelta.y};
  const Vec2 amin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
  const Vec2 amax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
  const Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
  Transform& t = GetTransform();
  const Vec3 lp = t.LocalPosition();
  // A difference from the last written position is a move made through the transform. The first
  // layout has nothing to compare with, so _placed keeps the initial position from counting as a
  // move.
  if (_placed && (lp.x != _written.x || lp.y != _written.y))
    anchoredPosition += Vec2{lp.x - _written.x, lp.y - _written.y};
  _written = ref + anchoredPosition;
  _placed = true;
  t.SetLocalPosition({_written.x, _written.y, lp.z});
}

void UiRect::Layout() {
  Entity* e = GetEntity();
  if (!e) return;
  if (Canvas* c = RootCanvasOn(e)) {
    c->FitToScreen();
    pivot = {0.5f, 0.5f};
    const Rect s = ScreenLocal();
    _size = {s.w, s.h};
    return;
  }
  Rect parent;
  if (e->Parent() && ContentRect(e->Parent(), parent)) LayoutIn(parent);
  else _size = sizeDelta;  // outside any canvas: a free box around the transform
}

Rect UiRect::LocalRect() const { return {-pivot.x * _size.x, -pivot.y * _size.y, _size.x, _size.y}; }

Rect UiRect::LocalToScreen(const Entity& e, const Rect& r) {
  const Vec3 c[4] = {e.transform.LocalToWorld({r.x, r.y}), e.transform.LocalToWorld({r.x, r.y + r.h}),
                     e.transform.LocalToWorld({r.x + r.w, r.y + r.h}), e.transform.LocalToWorld({r.x + r.w, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& v : c) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiRect::ScreenRect() {
  Layout();
  return GetEntity() ? LocalToScreen(*GetEntity(), LocalRect()) : Rect{};
}

void UiRect::GetWorldCorners(Vec3 out[4]) {
  Layout();
  const Rect r = LocalRect();
  const Transform& t = GetTransform();
  out[0] = t.LocalToWorld({r.x, r.y});
  out[1] = t.LocalToWorld({r.x, r.y + r.h});
  out[2] = t.LocalToWorld({r.x + r.w, r.y + r.h});
  out[3] = t.LocalToWorld({r.x + r.w, r.y});
}

Vec2 UiRect::Size() {
  Layout();
  return _size;
}

void UiRect::SetSize(Vec2 size) {
  Layout();
  // The bracket is the span between the anchors, which stays fixed. With a size of 780 and a
  // sizeDelta of -20 the span is 800, so asking for 300 gives -500.
  sizeDelta = size - (_size - sizeDelta);
  _size = size;
}

UiRect* UiRect::ParentRect() const {
  for (const Entity* p = GetEntity() ? GetEntity()->Parent() : nullptr; p; p = p->Parent()) {
    // The canvas is tested before the rectangle, so a UiRect on the root canvas's own entity is
    // not returned as a parent.
    if (RootCanvasOn(p)) return nullptr;
    if (auto* r = p->GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

bool UiRect::ContentRect(Entity* e, Rect& out) {
  if (!e) return false;
  if (Canvas* c = RootCanvasOn(e)) {
    c->FitToScreen();
    out = ScreenLocal();
    return true;
  }
  Rect parent;
  if (!e->Parent() || !ContentRect(e->Parent(), parent)) return false;
  out = ChildRect(*e, parent);
  return true;
}

Rect UiRect::ChildRect(Entity& e, const Rect& parent) {
  if (auto* r = e.GetComponent<UiRect>()) {
    r->LayoutIn(parent);
    return r->LocalRect();
  }
  // Without a rectangle the entity fills its parent's, seen through its own offset and scale.
  const Vec3 p = e.transform.LocalPosition(), s = e.transform.LocalScale();
  // Inverts the entity's offset and scale. A parent from -400 to 400, seen through offset 100 and
  // scale 2, runs from -250 to 150, which is 400 wide. A negative scale swaps the ends, hence the
  // min and abs below.
  const float ax = SafeDiv(parent.x - p.x, s.x), bx = SafeDiv(parent.x + parent.w - p.x, s.x);
  const float ay = SafeDiv(parent.y - p.y, s.y), by = SafeDiv(parent.y + parent.h - p.y, s.y);
  return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay)};
}

bool UiRect::ScreenRectOf(Entity* e, Rect& out) {
  Rect local;
  if (!ContentRect(e, local)) return false;
  out = LocalToScreen(*e, local);
  return true;
}

}  // namespace borvak
