/*
 * Answers drawing, hit tests and name lookups from one walk over the registered canvases. Canvases
 * filters and sorts the live root canvases, then Walk lays out their elements and visits them in
 * drawing order. Raycast and FindElementCentre overwrite an earlier match with a later one, so the
 * last match, which is drawn on top, wins. Build turns the same visits into draw requests with
 * rising order numbers. The sorted list is shared storage, so a visitor must not start another
 * walk.
 */
#include "platform/ui/ui_layer.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/navigation_panel.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak {

namespace {
struct State {
  std::vector<Ref<Canvas>> canvases;
  std::vector<Canvas*> sorted;  // rebuilt per walk, storage kept
};
State& S() {
  static State s;
  return s;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen space of the game (bottom-left origin) to the renderer's (top-left origin).
Rect ToRenderer(const Rect& r) { return {r.x, static_cast<float>(Screen::Height()) - (r.y + r.h), r.w, r.h}; }

bool HitsRays(const Component& c) {
  if (!c.IsActiveAndEnabled()) return false;
  if (auto* img = FastCast<const UiImage>(&c)) return img->raycastTarget;
  if (auto* txt = FastCast<const UiText>(&c)) return txt->raycastTarget;
  return false;
}
}  // namespace

void UiLayer::AddCanvas(Canvas* c) {
  auto& v = S().canvases;
  // Canvases that went away without RemoveCanvas leave null references, which are dropped before
  // the duplicate check.
  std::erase_if(v, [](const Ref<Canvas>& r) { return !r; });
  for (const auto& r : v)
    if (r.Get() == c) return;
  v.push_back(c);
  S().sorted.reserve(v.capacity());  // so that sorting them allocates nothing
}

void UiLayer::RemoveCanvas(Canvas* c) {
  std::erase_if(S().canvases, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

const std::vector<Canvas*>& UiLayer::Canvases() {
  State& s = S();
  // One vector serves all calls, so a reference returned earlier sees its contents replaced by the
  // next call, including one made through Walk.
  s.sorted.clear();
  for (const auto& r : s.canvases)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && !c->GetEntity()->IsDestroyed() && c->IsRoot())
      s.sorted.push_back(c);
  std::sort(s.sorted.begin(), s.sorted.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort does not keep the order of equal elements, so the serial settles ties: of two
    // canvases with order 5, the one with the higher serial is drawn on top.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->Serial() < b->Serial();
  });
  return s.sorted;
}

Entity* UiLayer::Raycast(Vec2 p) {
  Entity* hit = nullptr;
  Walk([&](Entity& e, const Rect& r) {
    if (hit == &e || !r.Contains(p)) return;
    for (const auto& c : e.Components())
      if (HitsRays(*c)) {
        hit = &e;
        return;
      }
  });
  return hit;
}

void UiLayer::Build(DrawList& ui) {
  int order = 0;
  // The selection is outlined only where keys navigate, so a tapped pause button in a level shows nothing.
  const NavigationPanel* panel = NavigationPanel::Latest();
  // A null here turns the outline off for the whole walk. A selection implies a panel, so the
  // visitor can read panel without a check.
  const EventSystem* es = panel && EventSystem::NavigationActive() ? EventSystem::Current() : nullptr;
  const Entity* selected = es ? es->Selected() : nullptr;
  Walk([&](Entity& e, const Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (&e == selected) {
      // A frame just outside the element, drawn before it so that its own picture stays whole.
      const float w = panel->highlightWidth;
      // The bottom and top strips carry the corners. With w = 4 around {10, 20, 100, 50}, the
      // bottom strip is {6, 16, 108, 4} and the left one {6, 20, 4, 50}.
      const Rect sides[] = {{r.x - w, r.y - w, r.w + 2 * w, w},
                            {r.x - w, r.y + r.h, r.w + 2 * w, w},
                            {r.x - w, r.y, w, r.h},
                            {r.x + r.w, r.y, w, r.h}};
      for (const Rect& side : sides) {
        ImageDraw d;
        d.rect = ToRenderer(side);
        d.tint = panel->highlightColor;
        d.order = order++;
        ui.Add(d);
      }
    }
    const Button* button = nullptr;
    bool lookedForButton = false;
    for (const auto& c : e.Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* img = FastCast<const UiImage>(c.get())) {
        // The flag records the lookup rather than the pointer, since an entity without a button
        // gives null and would be searched again for each image.
        if (!lookedForButton) button = e.GetComponent<Button>(), lookedForButton = true;
        ImageDraw d;
        d.sprite = img->sprite.Get();
        d.rect = ToRenderer(r);
        d.tint = button && button->IsActiveAndEnabled() ? Multiply(img->color, button->Shade()) : img->color;
        d.order = order++;
        if (d.tint.a > 0) ui.Add(d);
      } else if (auto* txt = FastCast<const UiText>(c.get())) {
        if (txt->text.empty()) continue;
        TextDraw d;
        d.text = txt->text;
        d.style = txt->Style();
        d.box = ToRenderer(r);
        d.space = DrawSpace::SCREEN;
        d.order = order++;
        ui.Add(std::move(d));
      }
    }
  });
}

bool UiLayer::FindElementCentre(std::string_view name, Vec2& centre) {
  bool found = false;
  Walk([&](Entity& e, const Rect& r) {
    if (e.name != name || r.w <= 0 || r.h <= 0) return;
    centre = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    found = true;
  });
  return found;
}

}  // namespace borvak
