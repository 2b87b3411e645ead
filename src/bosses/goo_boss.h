#pragma once
// The goo monster of the boss phase. Activated at the start of a boss wave it only arms its goo line; when
// the player runs into the line the boss shows, glides up to its place below the field and then attacks
// again and again, each time after a random pause of real time, until the level deactivates it at the end
// of the wave or at game over. Its one attack (GooArm or GooGlobAttack) sits on its own entity and reports
// back when it is done.
#include "core/boss.h"
#include "platform/entity.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Animator;
class GooAttack;
class LoadContext;
class SpriteRenderer;

class GooBoss : public Boss {
 public:
  // Object connections.
  Ref<Entity> gooAttackGO;
  Ref<Entity> gooLineGO;
  // Arrival.
  float arrivalTime = 0;
  Vec2 initalPosition;
  Vec2 finalPosition;
  // Attacks.
  float attackIntervalTime = 0;
  float attackIntervalDiff = 0;

  void Activate() override;
  void Deactivate() override;
  void Approach();
  void AttackCompleted();
  Routine BeginApproachCO();
  Routine AttackCO(bool immediate);
  // The attack has struck: the boss's own animation slams with it.
  void AttackLanded();

  // The attack in use covers every lane of the level the scene holds.
  bool CheckLoaded(LoadContext& ctx) const;

  // The approach runs on into the first attack's wait: room for both at once.
  void OnPrepare() override {
    ReserveRoutine(BeginApproachCO());
    ReserveRoutine(AttackCO(true));
  }
  void OnCreate() override;

 private:
  enum class Phase { INACTIVE, ARMED, GLIDE, ATTACK };
  void SetPhase(Phase phase);
  void PlayState(int hash);

  Ref<GooAttack> _attack;
  Transform* _tr = nullptr;
  Ref<SpriteRenderer> _sr;
  Ref<Animator> _anim;
  Phase _phase = Phase::INACTIVE;
};

}  // namespace borvak
