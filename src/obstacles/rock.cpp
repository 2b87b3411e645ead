/*
 * Reports a dodge when contact with the "Playerplane" collider ends; _passedPlayer, cleared in
 * OnEnable, stops a second contact from counting again.
 */
#include "obstacles/rock.h"

#include "core/level_link.h"
#include "obstacles/spawn_trace.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

void Rock::OnContactEnd(Collider& other) {
  if (_passedPlayer || other.GetEntity()->tag != "Playerplane") return;
  _passedPlayer = true;
  TraceDodge("rock_dodged");
  if (LevelLink* level = LevelLink::Current()) level->RockDodged();
}

}  // namespace borvak
