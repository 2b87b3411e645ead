/*
 * Recomputes the object's scale on each frame from the resting scale plus a swell, taking the
 * larger of the selection's breathing and the tap's pop. OnCreate records that resting scale and
 * subscribes Pop to the tapped event of the WorkshopComponent beside it; OnDisable restores the
 * scale and OnDestroyed ends the subscription.
 */
#include "workshop/workshop_highlight.h"

#include <algorithm>
#include <cmath>

#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/navigation_panel.h"
#include "platform/ui/ui_rect.h"
#include "workshop/workshop_component.h"

namespace borvak {

void WorkshopHighlight::OnCreate() {
  _rest = GetTransform().LocalScale();
  _object = GetComponent<WorkshopComponent>();
  if (WorkshopComponent* o = _object.Get()) o->tapped.Subscribe(this, &WorkshopHighlight::Pop);
}

void WorkshopHighlight::OnDestroyed() {
  if (WorkshopComponent* o = _object.Get()) o->tapped.Unsubscribe(this, &WorkshopHighlight::Pop);
}

bool WorkshopHighlight::IsSelected() const {
  const EventSystem* es = EventSystem::Current();
  Entity* b = button.Get();
  // Selection alone is not enough: the button must also be active and in the latest panel, with
  // workshop components active.
  return es && b && es->Selected() == b && b->ActiveInHierarchy() && NavigationPanel::OpenPanelOf(b) == NavigationPanel::Latest() &&
         WorkshopComponent::ComponentsActive;
}

void WorkshopHighlight::Follow() {
  Entity* b = button.Get();
  UiRect* rect = b ? b->GetComponent<UiRect>() : nullptr;
  const Collider* collider = GetComponent<Collider>();
  const Camera* camera = Camera::Main();
  if (!rect || !collider || !camera) return;
  const Bounds box = collider->GetBounds();
  const Vec2 centre = box.Center();
  const Vec3 at = camera->WorldToScreenPoint({centre.x, centre.y, 0});
  rect->anchoredPosition = {at.x, at.y};
}

void WorkshopHighlight::OnFrame() {
  if (followObject) Follow();
  float swell = 0;
  if (IsSelected()) {
    _phase += Time::RealDeltaTime() * 4.0f;
    // At 4 radians a second a breath lasts about 1.57 s; with selectedSwell 0.06 it starts at 0.03
    // and moves between 0 and 0.06.
    swell = selectedSwell * (0.5f + 0.5f * std::sin(_phase));
  } else {
    _phase = 0;
  }
  if (_pop > 0) {
    _pop = std::max(0.0f, _pop - Time::RealDeltaTime());
    // Half a sine wave over POP_TIME: nothing at 0.18 s left, the full popSwell at 0.09 s, nothing
    // again at 0.
    swell = std::max(swell, popSwell * std::sin(3.14159265f * _pop / POP_TIME));
  }
  GetTransform().SetLocalScale({_rest.x * (1 + swell), _rest.y * (1 + swell), _rest.z});
}

void WorkshopHighlight::OnDisable() { GetTransform().SetLocalScale(_rest); }

}  // namespace borvak
