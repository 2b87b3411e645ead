#pragma once
// The boss's spit: a wind-up in a random lane, then a glob of goo sent up that lane from below the field.
// The spit's animation calls ReleaseGlob when the glob leaves; the globs come from the pool on the same
// entity.
#include <vector>

#include "bosses/goo_attack.h"

namespace borvak {

class GooGlobPool;

// Where a glob starts for one lane (at the attack's globY) and its horizontal scale; one per lane.
struct AttackLaneDef {
  float xPos = 0;
  float xScale = 1;
};

class GooGlobAttack : public GooAttack {
 public:
  std::vector<AttackLaneDef> attackLaneDefs;
  float globY = -13;
  std::vector<ArmLaneDef> armLaneDefs;  // where the wind-up shows

  void LaunchAttack() override;
  void ReleaseGlob();
  bool CheckLanes(int lanes, LoadContext& ctx) const override;

  void OnCreate() override;

 private:
  Ref<GooGlobPool> _pool;
};

}  // namespace borvak
