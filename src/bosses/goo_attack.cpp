/*
 * Holds the steps the boss's attacks share: drawing a lane, placing the entity there and starting
 * its animation. The lane is kept in _attackLane for the later steps, and a load-time check
 * compares lane lists with the level.
 */
#include "bosses/goo_attack.h"

#include <string>

#include "core/lane_object.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/load_context.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace borvak {

void GooAttack::OnCreate() { _anim = GetComponent<Animator>(); }

void GooAttack::PlaceAndPlay(const std::vector<ArmLaneDef>& defs, int stateHash, const char* kind) {
  Entity* e = GetEntity();
  e->SetActive(true);
  _attackLane = Random::Range(0, LaneObject::laneCount());
  // A lane without a definition leaves the entity where it last stood.
  if (_attackLane < static_cast<int>(defs.size())) {
    const ArmLaneDef& def = defs[static_cast<std::size_t>(_attackLane)];
    e->transform.SetPosition({def.xPos, def.yPos, 0});
    const Vec3 s = e->transform.LocalScale();
    e->transform.SetLocalScale({def.xScale, s.y, s.z});
  }
  if (Trace::Enabled()) Trace::Emit("boss_attack", {{"kind", kind}, {"lane", _attackLane}});
  if (Animator* a = _anim.Get()) a->Play(stateHash);
}

bool GooAttack::CheckLaneList(std::size_t entries, int lanes, const char* field, LoadContext& ctx) {
  // Extra entries are accepted: 5 definitions fit 3 lanes, but 3 for 5 lanes fail.
  if (static_cast<int>(entries) >= lanes) return true;
  ctx.fieldPath = {field};
  return ctx.Fail(std::to_string(entries) + " lane definitions for a level of " + std::to_string(lanes) +
                  " lanes: the attack may fall in any lane, so each needs one");
}

}  // namespace borvak
