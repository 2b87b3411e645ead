/*
 * Starts the tutorial when an entity tagged "BorvakHed" touches the zone, then destroys the zone;
 * other contacts are ignored.
 */
#include "dialogue/tutorial_trigger.h"

#include "dialogue/tutorial.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

void TutorialTrigger::OnContactBegin(Collider& other) {
  if (other.GetEntity()->tag != "BorvakHed") return;
  if (!_triggered) Tutorial::TriggerTutorial();
  _triggered = true;
  Entity::Destroy(GetEntity());
}

}  // namespace borvak
