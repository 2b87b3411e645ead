/*
 * Turns a frame's touch records into presses, moves and lifts on interface elements, then axes and
 * keys into selection steps and clicks. Each finger has a slot that remembers the element its
 * press went to, so later moves and the lift reach that element even when the finger has left it.
 * Enabled systems share one list whose last live entry does the work, and Input's query asks that
 * same entry. Touches are routed first, the first selection is settled next and keys come last, so
 * that a selection made this frame holds the keys back.
 */
#include "platform/ui/event_system.h"

#include <cmath>
#include <functional>
#include <limits>

#include "platform/entity.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/navigation_panel.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layer.h"

namespace borvak {

namespace {
// Enabled event systems, latest last: when a scene's own goes away, a surviving one takes over.
std::vector<Ref<EventSystem>>& LiveSystems() {
  static std::vector<Ref<EventSystem>> v;
  return v;
}

// The element a press on this graphic belongs to: the nearest entity, from the graphic up, that handles input.
Entity* HandlerOf(Entity* hit) {
  // Components are looked at before the canvas test, so a root canvas that handles input itself
  // still counts, but nothing above it does.
  for (Entity* e = hit; e; e = e->Parent()) {
    for (const auto& c : e->Components())
      if (c->IsActiveAndEnabled() && (FastCast<Selectable>(c.get()) || FastCast<PointerEvents>(c.get())))
        return e;
    if (auto* canvas = e->GetComponent<Canvas>(); canvas && canvas->IsRoot()) break;
  }
  return nullptr;
}

template <class T>
T* Live(Entity* e) {
  T* t = e ? e->GetComponent<T>() : nullptr;
  return t && t->IsActiveAndEnabled() ? t : nullptr;
}

Slider* LiveSlider(Entity* e) {
  Slider* s = Live<Slider>(e);
  return s && s->interactable ? s : nullptr;
}

// While a panel is open, only its own elements may hold the selection.
bool MaySelect(const Entity* e) {
  const NavigationPanel* latest = NavigationPanel::Latest();
  return !latest || latest->Holds(e);
}
}  // namespace

// Drops dead references from the end first, so the last entry is the latest enabled system still
// alive.
EventSystem* EventSystem::Current() {
  auto& v = LiveSystems();
  while (!v.empty() && !v.back()) v.pop_back();
  return v.empty() ? nullptr : v.back().Get();
}

bool EventSystem::NavigationActive() {
  const EventSystem* es = Current();
  return es && es->IsActiveAndEnabled() && NavigationPanel::AnyActive();
}

bool EventSystem::FindElementCentre(std::string_view entityName, Vec2& centre) {
  return UiLayer::FindElementCentre(entityName, centre);
}

void EventSystem::Submit() {
  EventSystem* es = Current();
  if (!es || !es->IsActiveAndEnabled()) return;
  if (auto* b = Live<Button>(es->Selected()); b && b->GetEntity()->ActiveInHierarchy()) b->Click();
}

bool EventSystem::CanCancel() {
  const NavigationPanel* latest = NavigationActive() ? NavigationPanel::Latest() : nullptr;
  return latest && latest->BackElement();
}

bool EventSystem::Working() const { return IsActiveAndEnabled() && Current() == this; }

void EventSystem::SetSelected(Entity* e) {
  _selected = e;
  _selectedFrame = Time::FrameCount();
}

void EventSystem::OnEnable() {
  _fingers.reserve(10);  // a hand's worth, so that the first touch allocates nothing
  // This system's old entry goes first, so enabling it again moves it to the end and does not list
  // it twice.
  std::erase_if(LiveSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
  LiveSystems().push_back(this);
  // The current system is looked up at each call, so a takeover needs no new query.
  Input::SetUiQuery([](int finger) {
    const EventSystem* es = Current();
    return es && es->IsFingerOverUi(finger);
  });
}

void EventSystem::OnDisable() {
  // Buttons still held would otherwise stay shaded, since their lifts no longer arrive here.
  ReleaseAll();
  std::erase_if(LiveSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
  if (!Current()) Input::SetUiQuery(nullptr);
}

bool EventSystem::IsFingerOverUi(int fingerId) const {
  if (!IsActiveAndEnabled()) return false;
  // Gesture recognisers ask during the physics steps, before this frame's presses are routed: hit-test those now.
  const auto& events = Input::FrameEvents();
  // Backwards, so that of two presses by one finger in a frame the later one decides.
  for (std::size_t i = events.size(); i-- > 0;)
    if (events[i].fingerId == fingerId && events[i].phase == TouchPhase::BEGAN)
      return UiLayer::Raycast(events[i].position) != nullptr;
  for (const Finger& f : _fingers)
    if (f.id == fingerId) return f.over;
  return false;
}

// Slots stay after a lift, which keeps the last press's answer for IsFingerOverUi. Adding one can
// move the others, so the returned reference holds only until another finger is added.
EventSystem::Finger& EventSystem::FingerSlot(int id) {
  for (Finger& f : _fingers)
    if (f.id == id) return f;
  _fingers.push_back(Finger{});
  _fingers.back().id = id;
  return _fingers.back();
}

void EventSystem::Press(Finger& f, const Touch& t) {
  const Vec2 p = t.position;
  // A press that was never lifted ends as canceled, without a click.
  if (f.pressing) Release(f, p, true);
  Entity* hit = UiLayer::Raycast(p);
  Entity* target = HandlerOf(hit);
  // A press that arrived before its panel was first seen open was made for what was there before.
  if (const NavigationPanel* panel = NavigationPanel::OpenPanelOf(target); panel && t.frame <= panel->OpenedFrame())
    target = nullptr;
  // Taken from the hit, not the target: a press that no element takes still counts as over the
  // interface. So does one dropped above as too early: for a panel first seen open in frame 120, a
  // press of frame 120 is dropped and one of 121 counts.
  f.over = hit != nullptr;
  f.pressing = true;
  f.dragging = false;
  f.start = p;
  f.target = target;
  if (!target) return;
  if (auto* sel = Live<Selectable>(target); sel && sel->interactable && MaySelect(target)) SetSelected(target);
  if (auto* pe = Live<PointerEvents>(target)) pe->pointerDown.Raise(p);
  // The target is read through the slot again, because a pointerDown handler may have removed the
  // element.
  if (auto* b = Live<Button>(f.target.Get()); b && b->interactable) b->SetPressed(true);
  if (auto* s = LiveSlider(f.target.Get())) s->SetValue(s->ValueAt(p.x));
}

void EventSystem::Move(Finger& f, Vec2 p) {
  Entity* target = f.target.Get();
  if (!f.pressing || !target) return;
  // Only elements with pointer events or a live slider can drag, so a finger may wander off a
  // plain button, come back and still click it. The distance must exceed the threshold: 3 across
  // and 4 up is exactly 5 and does not start a drag.
  if (!f.dragging && (Live<PointerEvents>(target) || LiveSlider(target)) && (p - f.start).Length() > DRAG_THRESHOLD)
    f.dragging = true;
  if (f.dragging)
    if (auto* pe = Live<PointerEvents>(target)) pe->drag.Raise(p);
  if (auto* s = LiveSlider(f.target.Get())) s->SetValue(s->ValueAt(p.x));
}

void EventSystem::Release(Finger& f, Vec2 p, bool canceled) {
  const bool wasDragging = f.dragging;
  Entity* target = f.target.Get();
  // The slot is emptied before any event goes out, with what is still needed kept in locals, so
  // handlers that look at this system find the finger holding nothing.
  f.pressing = f.dragging = false;
  f.target = nullptr;
  if (!target) return;
  // Not limited to live buttons: one disabled during the press must lose its shade too.
  if (auto* b = target->GetComponent<Button>()) b->SetPressed(false);
  // Handlers are compared, not graphics, so a press on a button's label and a lift on its
  // background still click it.
  const bool click = !canceled && !wasDragging && HandlerOf(UiLayer::Raycast(p)) == target;
  if (auto* pe = Live<PointerEvents>(target)) {
    if (wasDragging) pe->endDrag.Raise(p);
    else if (click) pe->click.Raise(p);
  }
  if (!click) return;
  if (auto* b = Live<Button>(target)) b->Click();
}

// Lets go of every press silently: neither a click nor endDrag is raised.
void EventSystem::ReleaseAll() {
  for (Finger& f : _fingers) {
    if (Entity* t = f.target.Get())
      if (auto* b = t->GetComponent<Button>()) b->SetPressed(false);
    f.pressing = f.dragging = false;
    f.target = nullptr;
  }
}

void EventSystem::OnFrame() {
  if (!Working()) return;
  const auto& events = Input::FrameEvents();
  // Working is asked again before each record, because a handler may disable this system or enable
  // a newer one; the remaining records are then left alone.
  for (std::size_t i = 0; i < events.size() && Working(); ++i) {
    const Touch t = events[i];
    Finger& f = FingerSlot(t.fingerId);
    switch (t.phase) {
      case TouchPhase::BEGAN: Press(f, t); break;
      case TouchPhase::MOVED: Move(f, t.position); break;
      case TouchPhase::STATIONARY: break;
      case TouchPhase::ENDED: Release(f, t.position, false); break;
      case TouchPhase::CANCELED: Release(f, t.position, true); break;
    }
  }
  if (!Working()) return;
  // Must come before the keys: it marks the frame of a new selection, and that keeps the key press
  // that opened a panel from also acting in it.
  TakeFirstSelection();
  // An axis of 0.7 gives 1, -0.7 gives -1 and exactly 0.5 gives 0.
  auto step = [](float axis) { return axis > AXIS_THRESHOLD ? 1 : axis < -AXIS_THRESHOLD ? -1 : 0; };
  const int dir = step(Input::VerticalAxis());
  const int dirX = step(Input::HorizontalAxis());
  // A selection made this frame (by a first-selection helper, say) is not moved on by the same key press.
  const bool fresh = _selectedFrame == Time::FrameCount();
  // A step is taken only when the direction changes, so a held key moves the selection once.
  if (dir != 0 && dir != _lastAxis && !fresh) Navigate(dir);
  if (dirX != 0 && dirX != _lastAxisX && !fresh) NavigateHorizontal(dirX);
  // Remembered even when the step was held back; otherwise a key still down would step in the next
  // frame.
  _lastAxis = dir;
  _lastAxisX = dirX;
  if (Input::SubmitPressed() && !fresh) Submit();
  if (Input::CancelPressed() && !fresh)
    if (const NavigationPanel* latest = NavigationPanel::Latest())
      if (auto* b = Live<Button>(latest->BackElement())) b->Click();
}

void EventSystem::OnOverlay() {
  if (Working()) NavigationPanel::LookNow();
}

void EventSystem::TakeFirstSelection() {
  // A panel that has just opened selects its first element; so does an open panel whose selection went away.
  if (NavigationPanel* opened = NavigationPanel::TakeOpened()) {
    if (Entity* first = opened->FirstElement()) SetSelected(first);
    return;
  }
  NavigationPanel* latest = NavigationPanel::Latest();
  if (!latest) return;
  Entity* sel = _selected.Get();
  const auto* s = sel && sel->ActiveInHierarchy() ? sel->GetComponent<Selectable>() : nullptr;
  // A selection that is still usable and inside the latest panel is kept; anything else is
  // replaced by the panel's first element.
  if (s && s->IsInteractable() && latest->Holds(sel)) return;
  if (Entity* first = latest->FirstElement()) SetSelected(first);
}

// Walks the interface and keeps the smallest distance that is not negative. On a tie the element
// met first stays, and without a candidate the selection does not change.
void EventSystem::SelectNearest(const Entity* from, const std::function<float(const Rect&)>& distance) {
  Entity* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const NavigationPanel* latest = NavigationPanel::Latest();
  UiLayer::Walk([&](Entity& e, const Rect& r) {
    if (&e == from || (latest && !latest->Holds(&e))) return;
    auto* sel = Live<Selectable>(&e);
    if (!sel || !sel->interactable || !NavigationPanel::IsDrawn(&e)) return;
    const float d = distance(r);
    if (d >= 0 && d < bestDistance) bestDistance = d, best = &e;
  });
  if (best) SetSelected(best);
}

void EventSystem::NavigateHorizontal(int direction) {
  Entity* from = _selected.Get();
  Rect fromRect;
  if (!from || !from->ActiveInHierarchy() || !UiRect::ScreenRectOf(from, fromRect)) return;
  // An element that takes the step uses up the key, so a slider at the end of its range does not
  // pass the selection on.
  if (auto* held = Live<Selectable>(from); held && held->interactable && held->StepValue(direction)) return;
  const float cx = fromRect.x + fromRect.w * 0.5f;
  SelectNearest(from, [&](const Rect& r) {
    // A row is what overlaps the selected element's height; a step never jumps to another row.
    if (r.y >= fromRect.y + fromRect.h || fromRect.y >= r.y + r.h) return -1.0f;
    // Multiplying by the direction makes the wanted side positive: going left (-1), a centre 80 to
    // the left gives -80 * -1 = 80, and one to the right is refused.
    const float dx = (r.x + r.w * 0.5f - cx) * static_cast<float>(direction);
    return dx > 0 ? dx : -1.0f;
  });
}

void EventSystem::Navigate(int direction) {
  Entity* from = _selected.Get();
  Rect fromRect;
  if (!from || !from->ActiveInHierarchy() || !UiRect::ScreenRectOf(from, fromRect)) return;
  const Vec2 c{fromRect.x + fromRect.w * 0.5f, fromRect.y + fromRect.h * 0.5f};
  SelectNearest(from, [&](const Rect& r) {
    const Vec2 d = Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f} - c;
    // The side is judged by height alone but the distance is straight: going up, an element 30
    // across and 40 up is 50 away and beats one 60 straight above.
    return d.y * static_cast<float>(direction) > 0 ? d.Length() : -1.0f;
  });
}

}  // namespace borvak
