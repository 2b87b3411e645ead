#include "obstacles/rock.h"

#include "level/game_manager.h"
#include "obstacles/spawn_trace.h"
#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

void Rock::OnContactEnd(Collider& other) {
  if (_passedPlayer || other.GetEntity()->tag != "Playerplane") return;
  _passedPlayer = true;
  TraceDodge("rock_dodged");
  if (GameManager* gm = GameManager::instance()) gm->RockDodged();
}

}  // namespace borvak
