#pragma once
// The interface as a whole: the root canvases in drawing order and one walk over their active trees, which
// drawing, hit-testing and lookups share so that what is hit is exactly what is drawn on top.
#include <string_view>
#include <vector>

#include "platform/entity.h"
#include "platform/gfx/draw_list.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

class UiLayer {
 public:
  static void AddCanvas(Canvas* c);
  static void RemoveCanvas(Canvas* c);
  // Enabled root canvases by sortingOrder, then creation order.
  static const std::vector<Canvas*>& Canvases();

  // Every active entity of the canvases in drawing order (pre-order: parents before children, earlier siblings
  // first), with its rectangle on screen (bottom-left origin). The visitor must not change the hierarchy.
  template <class F>
  static void Walk(F&& visit) {
    for (Canvas* c : Canvases()) {
      Entity* e = c->GetEntity();
      c->FitToScreen();
      const Rect local = UiRect::ScreenLocal();
      visit(*e, UiRect::LocalToScreen(*e, local));
      for (Entity* ch : e->Children()) WalkBelow(*ch, local, visit);
    }
  }

  // The entity of the topmost enabled graphic with raycastTarget under a screen point; null when none.
  static Entity* Raycast(Vec2 screen);
  // Adds the interface's draw requests in drawing order; what the render system calls once a frame.
  static void Build(DrawList& ui);
  // The centre on screen of the topmost active element of that name whose rectangle is not empty.
  static bool FindElementCentre(std::string_view name, Vec2& centre);

 private:
  template <class F>
  static void WalkBelow(Entity& e, const Rect& parentLocal, F& visit) {
    if (!e.ActiveInHierarchy() || e.IsDestroyed()) return;
    const Rect local = UiRect::ChildRect(e, parentLocal);
    visit(e, UiRect::LocalToScreen(e, local));
    for (Entity* ch : e.Children()) WalkBelow(*ch, local, visit);
  }
};

}  // namespace borvak
