#pragma once
// The boss's arm: its shadow falls on a random lane, then it slams down the lane and sweeps away everything
// its ray meets there, the player included, and draws back. The arm's animation calls HitGround as it lands
// and ArmComplete at its end.
#include <vector>

#include "bosses/goo_attack.h"

namespace borvak {

class GooArm : public GooAttack {
 public:
  static constexpr int MAX_ARM_RAYCAST_TARGETS = 10;

  std::vector<ArmLaneDef> armLaneDefs;
  float yCastStart = -8.81f;
  float yCastLength = 15.64f;

  void LaunchAttack() override;
  void HitGround();
  void ArmComplete();
  bool CheckLanes(int lanes, LoadContext& ctx) const override;

};

}  // namespace borvak
