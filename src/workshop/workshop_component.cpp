/*
 * Offers two ways in, a routed screen tap and a direct Tap, which both pass the ComponentsActive
 * switch and meet in Received. That one place fixes the order of trace, tapped event and
 * TapReceived for the derived objects.
 */
#include "workshop/workshop_component.h"

#include "core/input_manager.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

void WorkshopComponent::OnCreate() {
  if (!inputManager)
    if (Entity* e = Entity::Find("InputManager")) inputManager = e->GetComponent<InputManager>();
  if (InputManager* input = inputManager.Get()) {
    input->tapDetails.Subscribe(this, &WorkshopComponent::TapAt);
    // Kept apart from inputManager so that OnDestroyed unsubscribes from the same service even if
    // that field is changed later.
    _subscribed = input;
  }
}

// The input service normally goes with the scene; an object that goes first must not be called afterwards.
void WorkshopComponent::OnDestroyed() {
  if (InputManager* input = _subscribed.Get()) input->tapDetails.Unsubscribe(this, &WorkshopComponent::TapAt);
}

void WorkshopComponent::TapAt(Vec2 screen) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const Collider* hit = World::Get().Physics().OverlapPoint({world.x, world.y});
  // Each subscribed object runs this test for the same tap, and comparing the collider's entity
  // with its own leaves the others silent.
  if (!hit || hit->GetEntity() != GetEntity() || !ComponentsActive) return;
  Received();
}

void WorkshopComponent::Tap() {
  if (ComponentsActive) Received();
}

void WorkshopComponent::Received() {
  Trace::Emit("workshop_tap", {{"object", GetEntity()->name}});
  tapped.Raise();
  TapReceived();
}

}  // namespace borvak
