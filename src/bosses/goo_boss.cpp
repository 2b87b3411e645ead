/*
 * Runs the boss as a chain of routines: Approach starts the glide, the glide starts the first
 * attack wait, and each attack that reports AttackCompleted starts the next wait. Nothing loops
 * here, so an attack that never reports back ends the chain. The phase is tracked for the trace,
 * while Deactivate breaks the chain by stopping the routines.
 */
#include "bosses/goo_boss.h"

#include <algorithm>

#include "bosses/goo_attack.h"
#include "core/level_link.h"
#include "platform/anim/animator.h"
#include "platform/load_context.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

namespace {
// The boss's own animation, where the scene gives it one.
const int IDLE = Animator::StringToHash("Idle");
const int GLIDE_IN = Animator::StringToHash("GlideIn");
const int ATTACK = Animator::StringToHash("Attack");
const int HIT_GROUND = Animator::StringToHash("HitGround");

const char* PhaseName(int phase) {
  // Indexed by the Phase value, so the order must match the enum; ARMED is traced as "active".
  static constexpr const char* NAMES[] = {"inactive", "active", "glide", "attack"};
  return NAMES[phase];
}
}  // namespace

void GooBoss::OnCreate() {
  _tr = &GetTransform();
  _sr = GetComponent<SpriteRenderer>();
  _anim = GetComponent<Animator>();
  if (Entity* e = gooAttackGO.Get()) _attack = e->GetComponent<GooAttack>();
}

void GooBoss::SetPhase(Phase phase) {
  // Setting the same phase again emits no second trace entry.
  if (phase == _phase) return;
  _phase = phase;
  if (Trace::Enabled()) Trace::Emit("boss", {{"state", PhaseName(static_cast<int>(phase))}});
}

void GooBoss::PlayState(int hash) {
  if (Animator* a = _anim.Get()) a->Play(hash);
}

void GooBoss::Activate() {
  if (SpriteRenderer* sr = _sr.Get()) sr->SetEnabled(true);
  if (Entity* line = gooLineGO.Get()) line->SetActive(true);
  SetPhase(Phase::ARMED);
}

void GooBoss::Deactivate() {
  // Drops a glide or wait in progress, so no attack is launched after the boss is gone.
  StopAllRoutines();
  GetEntity()->SetActive(false);
  if (Entity* line = gooLineGO.Get()) line->SetActive(false);
  if (Entity* attack = gooAttackGO.Get()) attack->SetActive(false);
  SetPhase(Phase::INACTIVE);
}

void GooBoss::Approach() { StartRoutine(BeginApproachCO()); }

void GooBoss::AttackCompleted() { StartRoutine(AttackCO(false)); }

void GooBoss::AttackLanded() { PlayState(HIT_GROUND); }

Routine GooBoss::BeginApproachCO() {
  SetPhase(Phase::GLIDE);
  PlayState(GLIDE_IN);
  const Vec2 from = initalPosition, to = finalPosition;
  float t = 0;
  // With arrivalTime 2 and steps of 0.5 the boss covers a quarter of the way per step. The min
  // stops a last long step from overshooting, and an arrivalTime of 0 skips the loop and its
  // division.
  while (t < arrivalTime) {
    t += Time::StepLength();
    const Vec2 at = from + (to - from) * std::min(t / arrivalTime, 1.0f);
    _tr->SetPosition({at.x, at.y, 0});
    co_await NextStep{};
  }
  // Also in place when the approach takes no time.
  _tr->SetPosition({to.x, to.y, 0});
  SetPhase(Phase::ATTACK);
  PlayState(IDLE);
  StartRoutine(AttackCO(false));
}

// An interval of 3 with a difference of 1 waits between 2 and 4 seconds; immediate skips the wait.
Routine GooBoss::AttackCO(bool immediate) {
  // Real time: a pause or a slowed moment does not lengthen the wait.
  if (!immediate)
    co_await WaitRealSeconds{Random::Range(attackIntervalTime - attackIntervalDiff, attackIntervalTime + attackIntervalDiff)};
  if (GooAttack* attack = _attack.Get()) {
    PlayState(ATTACK);
    attack->LaunchAttack();
  }
}

bool GooBoss::CheckLoaded(LoadContext& ctx) const {
  int lanes = -1;
  for (const Entity* e : ctx.sceneEntities)
    if (const LevelLink* level = e->GetComponent<LevelLink>()) {
      // Only the first level found counts; lanes stays -1 when the scene has none.
      lanes = level->NumLanes();
      break;
    }
  const Entity* e = gooAttackGO.Get();
  const GooAttack* attack = e ? e->GetComponent<GooAttack>() : nullptr;
  if (lanes < 0 || !attack) return true;  // no level to fit, or no attack to place
  // Points the context at the attack, so a failure is reported there and not on the boss.
  ctx.At(*attack);
  return attack->CheckLanes(lanes, ctx);
}

}  // namespace borvak
