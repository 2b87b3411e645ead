/*
 * Carries out one spit: LaunchAttack plays the wind-up through PlaceAndPlay, and ReleaseGlob then
 * turns the lane in _attackLane into a start position and scale for the pool, reports to the boss
 * and hides this entity.
 */
#include "bosses/goo_glob_attack.h"

#include "bosses/goo_boss.h"
#include "bosses/goo_glob_pool.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"

namespace borvak {

namespace {
const int SPIT_STATE = Animator::StringToHash("GooGlobAttack");
}  // namespace

void GooGlobAttack::OnCreate() {
  GooAttack::OnCreate();
  _pool = GetComponent<GooGlobPool>();
}

void GooGlobAttack::LaunchAttack() { PlaceAndPlay(armLaneDefs, SPIT_STATE, "glob"); }

void GooGlobAttack::ReleaseGlob() {
  // Without a pool or with a lane outside the list no glob goes out, but the boss is still told,
  // so the attack ends either way.
  if (GooGlobPool* pool = _pool.Get(); pool && _attackLane >= 0 && _attackLane < static_cast<int>(attackLaneDefs.size())) {
    const AttackLaneDef& def = attackLaneDefs[static_cast<std::size_t>(_attackLane)];
    pool->SendOutGlob({def.xPos, globY}, def.xScale);
  }
  if (GooBoss* boss = ourBoss.Get()) boss->AttackCompleted();
  GetEntity()->SetActive(false);
}

// The second list is checked only if the first passes.
bool GooGlobAttack::CheckLanes(int lanes, LoadContext& ctx) const {
  return CheckLaneList(attackLaneDefs.size(), lanes, "attackLaneDefs", ctx) &&
         CheckLaneList(armLaneDefs.size(), lanes, "armLaneDefs", ctx);
}

}  // namespace borvak
