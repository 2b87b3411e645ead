/*
 * Carries out the arm attack once GooAttack::PlaceAndPlay has chosen a lane and started the
 * animation. The landing step triggers the effects, tells the boss and clears the lane with a ray;
 * the final step hands control back to the boss and hides the arm.
 */
#include "bosses/goo_arm.h"

#include "bosses/goo_boss.h"
#include "core/effect_link.h"
#include "core/lane_object.h"
#include "core/level_link.h"
#include "core/veritably.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace borvak {

namespace {
const int ARM_STATE = Animator::StringToHash("GooArm");
}  // namespace

void GooArm::LaunchAttack() { PlaceAndPlay(armLaneDefs, ARM_STATE, "arm"); }

void GooArm::HitGround() {
  if (EffectLink* fx = EffectLink::Current()) {
    fx->TriggerHitEffect();
    fx->TriggerDeviceVibration(EffectLink::STRONG_VIBRATION_MS);
  }
  if (GooBoss* boss = ourBoss.Get()) boss->AttackLanded();
  // The lane is -1 until a launch, so this guards the index below.
  if (_attackLane < 0 || _attackLane >= LaneObject::laneCount()) return;
  const float x = LaneObject::lanes()[static_cast<std::size_t>(_attackLane)];
  // Whatever lies beyond the tenth hit is left in the lane.
  RayHit hits[MAX_ARM_RAYCAST_TARGETS];
  // Cast upwards: with the default values it runs from y -8.81 to 6.83.
  const int n = World::Get().Physics().RaycastAll({x, yCastStart}, {0, 1}, yCastLength, hits, MAX_ARM_RAYCAST_TARGETS);
  for (int i = 0; i < n; ++i) {
    Entity* e = hits[i].collider ? hits[i].collider->GetEntity() : nullptr;
    if (!e) continue;
    if (e->tag == "Player") {
      if (LevelLink* level = LevelLink::Current()) level->PlayerDeadLevel(true, "boss");
    } else {
      Veritably::CleanupObject(e);
    }
  }
}

void GooArm::ArmComplete() {
  // The wait for the next attack runs on the boss, so hiding this entity does not end it.
  if (GooBoss* boss = ourBoss.Get()) boss->AttackCompleted();
  GetEntity()->SetActive(false);
}

bool GooArm::CheckLanes(int lanes, LoadContext& ctx) const {
  return CheckLaneList(armLaneDefs.size(), lanes, "armLaneDefs", ctx);
}

}  // namespace borvak
