/*
 * Handles the player running into a pickup: trace line, sound, points, then the subclass's own
 * effect through Collected(), and last the return to the pool. The points and the return both need
 * a current level; sound and effect do not.
 */
#include "obstacles/collectable.h"

#include "audio/sound_manager.h"
#include "core/level_link.h"
#include "core/pooled_object.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/trace.h"

namespace borvak {

void Collectable::PregeneratePopup() {
  if (LevelLink* level = LevelLink::Current(); level && popup) level->RegisterPopup(popup);
}

void Collectable::OnContactBegin(Collider& other) {
  if (other.GetEntity()->tag != "Player") return;
  LevelLink* level = LevelLink::Current();
  if (Trace::Enabled()) Trace::Emit("pickup", {{"kind", Kind()}, {"points", points}});
  if (SoundManager* sound = SoundManager::instance()) {
    if (collectSound) sound->PlayPickupSound(collectSound);
    else sound->PlayPickupSound();
  }
  if (level) {
    if (popup) level->PickedUpPickupPicklePecking(points, popup);
    else level->PickedUpPickupPicklePecking(points);
  }
  // Runs before the return to the pool, so an override works on a pickup that has not been handed
  // back yet.
  Collected();
  if (level) PooledObject::ReturnToPool(*GetEntity());
}

}  // namespace borvak
