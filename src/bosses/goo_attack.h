#pragma once
// The boss's attack, on an entity of its own that is active only while an attack runs: it places itself in a
// random lane, plays its animation, and the animation calls back the steps of the attack. Each attack ends
// by having the boss schedule the next one.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class GooBoss;
class LoadContext;

// Where the attack's entity stands for one lane, and its horizontal scale there; one per lane.
struct ArmLaneDef {
  float xPos = 0;
  float yPos = 0;
  float xScale = 1;
};

class GooAttack : public Component {
 public:
  Ref<GooBoss> ourBoss;

  virtual void LaunchAttack() = 0;
  // False, naming the field, when a lane list of the attack has fewer entries than the level has lanes.
  virtual bool CheckLanes(int lanes, LoadContext& ctx) const = 0;
  // The lane of the attack under way; -1 before the first.
  int AttackLane() const { return _attackLane; }

  void OnCreate() override;

 protected:
  // The first step of every attack: the entity shows in a random lane, placed and scaled by that lane's
  // definition, and plays the state. `kind` names the attack in the trace.
  void PlaceAndPlay(const std::vector<ArmLaneDef>& defs, int stateHash, const char* kind);
  static bool CheckLaneList(std::size_t entries, int lanes, const char* field, LoadContext& ctx);

  Ref<Animator> _anim;
  int _attackLane = -1;
};

}  // namespace borvak
