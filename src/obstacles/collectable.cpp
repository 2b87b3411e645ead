#include "obstacles/collectable.h"

#include "generation/pickup_generator.h"
#include "level/game_manager.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/trace.h"

namespace borvak {

void Collectable::PregeneratePopup() {
  if (GameManager* gm = GameManager::instance(); gm && popup) gm->RegisterPopup(popup);
}

void Collectable::OnContactBegin(Collider& other) {
  if (other.GetEntity()->tag != "Player") return;
  // The pickup sound (collectSound, or the standard one) goes through the sound service once it exists.
  GameManager* gm = GameManager::instance();
  if (Trace::Enabled()) Trace::Emit("pickup", {{"kind", Kind()}, {"points", points}});
  if (gm) {
    if (popup) gm->PickedUpPickupPicklePecking(points, popup);
    else gm->PickedUpPickupPicklePecking(points);
  }
  Collected();
  if (gm)
    if (PickupGenerator* pg = gm->GetEntity()->GetComponent<PickupGenerator>()) pg->RemoveObject(GetEntity());
}

}  // namespace borvak
