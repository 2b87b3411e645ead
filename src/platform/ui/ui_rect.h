#pragma once
// An interface rectangle inside its parent's rectangle. The anchors are fractions of the parent rectangle
// (equal anchors: a fixed-size box at that point; apart: the box stretches with the parent); the pivot is the
// rectangle's reference point as a fraction of its own size; anchoredPosition moves the pivot from the anchor
// point and sizeDelta is what the rectangle adds to the span between its anchors.
//
// The rectangle owns its entity's local position: each layout writes the pivot's place there, so the entity's
// world position is the pivot in screen pixels. A move made through the transform in between is kept (it is
// added to anchoredPosition), so code may slide an element by its transform. Scale and rotation of the
// transforms apply around the pivots.
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Axis-aligned bounds of the corners in screen pixels, origin at the bottom left.
  Rect ScreenRect();
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels (world units of an overlay).
  void GetWorldCorners(Vec3 out[4]);
  // In the rectangle's own units, before any scale.
  Vec2 Size();
  // Keeps the anchors; changes sizeDelta so the size becomes this.
  void SetSize(Vec2 size);
  // The nearest rectangle above this one; null under a canvas directly or outside any canvas.
  UiRect* ParentRect() const;

  // Layout against the parent's rectangle (in the parent's local space). For the interface walk.
  void LayoutIn(const Rect& parentLocal);
  // This rectangle in its own local space (the pivot at the origin), as of the last layout.
  Rect LocalRect() const;

  // The rectangle an entity's children fill, in its local space, laid out on the way; false outside any canvas.
  static bool ContentRect(Entity* e, Rect& out);
  // The same for a child of a canvas's tree, given its parent's rectangle in the parent's local space.
  static Rect ChildRect(Entity& e, const Rect& parentLocal);
  // A root canvas's rectangle in its local space: the screen around its centre.
  static Rect ScreenLocal();
  // The bounds of an entity's rectangle on screen (an entity without a UiRect fills its parent's).
  static bool ScreenRectOf(Entity* e, Rect& out);
  // Bounds on screen of a local rectangle of this entity.
  static Rect LocalToScreen(const Entity& e, const Rect& local);

 private:
  void Layout();
  Vec2 _size{100, 100};
  Vec2 _written;  // the local position the last layout wrote
  bool _placed = false;
};

}  // namespace borvak
