/*
 * Binds two component types and their members to fixed strings in the shared registry, so they can
 * be reached by name instead of by C++ type. The controller is entered with LaneObject as its base
 * and exposes fields and operations, while the label exposes just its player reference.
 */
#include "player/player_components.h"

#include "core/input_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_controller.h"
#include "player/player_state_label.h"

namespace borvak {

void RegisterPlayerComponents() {
  Registry& r = Registry::Get();
  using PC = PlayerController;
  r.Enum<PC::PlayerDirection>("PlayerDirection", {{"UP", PC::PlayerDirection::UP}, {"DOWN", PC::PlayerDirection::DOWN}});

  // A delayed call names its operation by string. OnContactBegin passes "PlayerStunEnd" to
  // CallLater, so that name must stay the same in both places for a stun to find its end.
  r.Component<PC>("PlayerController")
      .Base<LaneObject>()
      .Field("chargeDirection", &PC::chargeDirection)
      .Field("chargeSpeed", &PC::chargeSpeed)
      .Field("chargeLength", &PC::chargeLength)
      .Field("dodgeSpeed", &PC::dodgeSpeed)
      .Field("hitSpeed", &PC::hitSpeed)
      .Field("hitLength", &PC::hitLength)
      .Field("trampleSpeed", &PC::trampleSpeed)
      .Field("rockSlow", &PC::rockSlow)
      .Field("closeCallDistance", &PC::closeCallDistance)
      .Field("rockStunTime", &PC::rockStunTime)
      .Field("splatterStunTime", &PC::splatterStunTime)
      .Field("preventInfiniteRockStun", &PC::preventInfiniteRockStun)
      .Field("input", &PC::input)
      .Field("animator", &PC::animator)
      .Field("collide", &PC::collide)
      .Field("render", &PC::render)
      .Field("stationaryObject", &PC::stationaryObject)
      .Field("advanceSFX", &PC::advanceSFX)
      .Op("PlayerAdvance", &PC::PlayerAdvance)
      .Op("PlayerDodgeRight", &PC::PlayerDodgeRight)
      .Op("PlayerDodgeLeft", &PC::PlayerDodgeLeft)
      .Op("PlayerStunEnd", &PC::PlayerStunEnd);
  r.Component<PlayerStateLabel>("PlayerStateLabel").Field("player", &PlayerStateLabel::player);
}

}  // namespace borvak
