/*
 * Drives the player as a small state machine: action requests start an advance or a dodge,
 * contacts impose hits, tramples and stuns, and one routine moves the body once per physics step
 * according to the state in force. The handlers set _state together with the times, lanes and
 * colliders it needs; PlayerMovement notices the change on its next pass, snaps to a lane where
 * needed and leads back to JOGGING. Being held by a rock or a stun is kept beside the state, in
 * _rockContact, _stunned and an attached StationaryObject. OnFirstFrame subscribes the input and
 * starts the routine.
 */
#include "player/player_controller.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "core/effect_link.h"
#include "core/input_manager.h"
#include "core/level_link.h"
#include "core/moving_object.h"
#include "core/time_manager.h"
#include "obstacles/falling_rock.h"
#include "obstacles/splatter.h"
#include "persistence/options_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

namespace {
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
constexpr std::string_view CLIMB_STUN = "ClimbStun";
}  // namespace

const char* PlayerController::StateName(PlayerState s) {
  switch (s) {
    case PlayerState::JOGGING: return "JOGGING";
    case PlayerState::CHARGES: return "CHARGES";
    case PlayerState::DODGING: return "DODGING";
    case PlayerState::HITTING: return "HITTING";
    case PlayerState::DOWNING: return "DOWNING";
    case PlayerState::TRAMPLE: return "TRAMPLE";
  }
  return "?";
}

void PlayerController::ComputeHashes(AnimHashes& h) {
  h.aceRunMult = Animator::StringToHash("aceRunMult");
  h.aceDodgeRight = Animator::StringToHash("aceDodgeRight");
  h.aceDodgeLeft = Animator::StringToHash("aceDodgeLeft");
  h.aceTrample = Animator::StringToHash("aceTrample");
  h.aceHit = Animator::StringToHash("aceHit");
  h.aceTrampleDone = Animator::StringToHash("aceTrampleDone");
  h.aceReset = Animator::StringToHash("aceReset");
  h.aceSplat = Animator::StringToHash("aceSplat");
}

void PlayerController::OnCreate() {
  // An animal has a few colliders (head, body); room ahead, so that the first hit allocates nothing.
  _otherColliders.reserve(8);
  _foundColliders.reserve(8);
  StationaryObject::Reserve(1);
  ComputeHashes(_hashes);
  _hashed = true;
  // A reference already set is kept; just the empty ones are looked up on the player's own entity.
  // Any may still be empty afterwards, which is why later uses test the pointer first.
  if (!input) input = GetComponent<InputManager>();
  if (!animator) animator = GetComponent<Animator>();
  if (!collide) collide = GetComponent<Collider>();
  if (!render) render = GetComponent<SpriteRenderer>();
  LaneObject::OnCreate();
}

void PlayerController::OnFirstFrame() {
  // Integer division picks the middle lane, or the right one of the two middle ones: 3 lanes give
  // index 1, 4 lanes give index 2.
  PlaceInLane(laneCount() / 2);
  // Before any dodge a trample snaps to the lane the player stands in, not to a stale destination.
  _destLane = lane;
  if (OptionsManager* om = OptionsManager::instance())
    if (Animator* a = animator.Get(); a && om->applyCharacter && om->newCharacter) a->SetController(om->newCharacter);
  if (InputManager* in = input.Get()) {
    in->tapEvent.Subscribe(this, &PlayerController::PlayerAdvance);
    in->rightEvent.Subscribe(this, &PlayerController::PlayerDodgeRight);
    in->leftEvent.Subscribe(this, &PlayerController::PlayerDodgeLeft);
    _subscribed = true;
  }
  // The state has to be set before the routine starts, because PlayerMovement copies it into
  // lastState as its starting point and would otherwise see a state change that never took place.
  _state = PlayerState::JOGGING;
  _otherColliders.clear();
  _rockContact = false;
  _co = StartRoutine(PlayerMovement());
}

void PlayerController::OnDisable() {
  if (_co) StopRoutine(_co);
  _co = {};
}

void PlayerController::Trigger(int hash) {
  if (Animator* a = animator.Get()) a->SetTrigger(hash);
}

void PlayerController::SetRunMult(float value) {
  Animator* a = animator.Get();
  if (!a) return;
  // The level controller may hold the player before the player's own creation hook has hashed the names.
  if (_hashed) a->SetFloat(_hashes.aceRunMult, value);
  else a->SetFloat("aceRunMult", value);
}

// Freezing sets just the animation's run multiplier to 0. The movement routine and _state go on as
// before.
void PlayerController::PlayerFreeze() { SetRunMult(0); }
void PlayerController::PlayerThaw() { SetRunMult(1); }

// Switches off input and collider but leaves the routine, the state and the sprite alone, so a
// move already under way carries on.
void PlayerController::PlayerDeactivate() {
  if (InputManager* in = input.Get()) in->SetEnabled(false);
  if (Collider* c = collide.Get()) c->SetEnabled(false);
}

void PlayerController::PlayerReactivate() {
  if (InputManager* in = input.Get()) in->SetEnabled(true);
  if (Collider* c = collide.Get()) c->SetEnabled(true);
}

void PlayerController::PlayerSetInvisible() {
  if (SpriteRenderer* r = render.Get()) r->SetEnabled(false);
}
void PlayerController::PlayerSetVisible() {
  if (SpriteRenderer* r = render.Get()) r->SetEnabled(true);
}

InputManager* PlayerController::PlayerGetInputManager() const { return input.Get(); }

bool PlayerController::IsPlayerStationary() const { return GetComponent<StationaryObject>() != nullptr; }

// The attached StationaryObject is itself the flag that IsPlayerStationary tests, so a second call
// while held changes nothing. Its speed and direction are copied from the scenery, so that the
// held player moves at the scenery's rate.
void PlayerController::PlayerMakeStationary(bool freezeAnimation) {
  if (IsPlayerStationary()) return;
  auto* held = GetEntity()->AddComponent<StationaryObject>();
  Entity* scenery = stationaryObject ? stationaryObject.Get() : Entity::FindWithTag("Stationary");
  // A negative _stationarySpeed means the scenery has not been read yet. Once a speed of zero or
  // more is stored, later holds reuse it, even if the scenery's speed has changed since.
  if (scenery && _stationarySpeed < 0)
    if (const StationaryObject* so = scenery->GetComponent<StationaryObject>()) {
      _stationarySpeed = so->speed;
      _stationaryMoveDown = so->moveDown;
    }
  held->speed = _stationarySpeed;
  held->moveDown = _stationaryMoveDown;
  if (freezeAnimation) SetRunMult(0);
}

void PlayerController::PlayerRemoveStationary(bool thawAnimation) {
  StationaryObject* held = GetComponent<StationaryObject>();
  if (!held) return;
  GetEntity()->RemoveComponent(held);
  if (thawAnimation) PlayerThaw();
}

void PlayerController::PlayerStunEnd() {
  Trigger(_hashes.aceReset);
  PlayerRemoveStationary(false);
  _stunned = false;
}

// Requests are dropped, not queued, when no level is active, between waves, while stunned, or in
// any state but JOGGING and CHARGES. A dodge may therefore cut a charge short, but nothing
// interrupts a dodge from here.
void PlayerController::PlayerActionRequest(PlayerActions action) {
  LevelLink* level = LevelLink::Current();
  if (!level || !level->PlayerActive() || level->IsBetweenWaves()) return;
  if (_state != PlayerState::JOGGING && _state != PlayerState::CHARGES) return;
  if (_stunned) return;
  Animator* a = animator.Get();
  if (action == PlayerActions::ADVANCE) {
    // Rock contact blocks an advance but not a dodge, which is the player's way out sideways;
    // PlayerMovement then scales that dodge by rockSlow.
    if (_rockContact) return;
    if (a && a->IsInState(CLIMB_STUN, 0)) Trigger(_hashes.aceReset);
    advanceEvent.Raise();
    if (EffectLink* fx = EffectLink::Current()) fx->TriggerScreenShake();
    if (!advanceSFX.empty() && OptionsManager::useAdvanceSFX()) {
      if (SoundManager* sound = SoundManager::instance())
        sound->PlaySingleClip(advanceSFX[static_cast<std::size_t>(_advanceIndex)], false, false);
      // The clips play in turn: with three, the index runs 0, 1, 2, 0. The remainder keeps it
      // inside the list for the next request.
      _advanceIndex = (_advanceIndex + 1) % static_cast<int>(advanceSFX.size());
    }
    SetRunMult(2);
    // A further advance during a charge restarts this clock, so the charge is prolonged. With
    // chargeLength 0.5, requests at 10.0 and 10.3 end the charge after 10.8, not 10.5.
    _chargeTime = static_cast<float>(Time::GameTime());
    _state = PlayerState::CHARGES;
    if (Trace::Enabled()) Trace::Emit("advance");
    level->PlayerAdvance();
    return;
  }
  const bool left = action == PlayerActions::DODGELEFT;
  if (left && lane <= 0) return;
  if (!left && lane + 1 >= laneCount()) return;
  dodgeEvent.Raise();
  if (EffectLink* fx = EffectLink::Current()) left ? fx->TriggerLeftDodge() : fx->TriggerRightDodge();
  if (SoundManager* sound = SoundManager::instance())
    sound->PlaySingleClip(left ? sound->leftDodgeSFX : sound->rightDodgeSFX, false, false);
  Trigger(left ? _hashes.aceDodgeLeft : _hashes.aceDodgeRight);
  Entity* near = nullptr;
  // Nearness is measured before the dodge moves the player, so it refers to the lane being left.
  // The boolean and the entity are both stored because the check can hand back an animal and still
  // return false.
  _borvakIsNear = CheckBorvakNear(GetTransform().Position().XY(), closeCallDistance, near);
  _nearBorvak = near;
  _state = PlayerState::DODGING;
  // The lane index changes at once, while the body takes several steps to get there. Until the
  // dodge ends, lane therefore names the destination and not the place where the player is seen.
  lane += left ? -1 : 1;
  _destLane = lane;
  _dodgeDirection = left ? -1 : 1;
  if (Trace::Enabled()) Trace::Emit("dodge", {{"direction", _dodgeDirection}, {"lane", lane}});
  level->PlayerDodge(_dodgeDirection);
}

// Moves by one physics step's worth of distance, so it must run once per step: at speed 5 and a
// step of 0.02 s, the player shifts 0.1.
void PlayerController::Move(Vec2 direction, float speed) {
  GetTransform().Translate(Vec3(direction * (Time::StepLength() * speed)));
}

Routine PlayerController::PlayerMovement() {
  lastState = _state;
  ourCol = GetComponent<Collider>();
  downTime = 0;
  closecall = false;
  for (;;) {
    currTime = static_cast<float>(Time::GameTime());
    // Work done on entering a state belongs in the else branch, which runs once per change. A
    // state set further down in the switch is picked up here on the following step.
    if (_state == lastState) {
      if (preventInfiniteRockStun)
        if (Animator* a = animator.Get(); a && a->IsInState(CLIMB_STUN, 0) && !IsPlayerStationary())
          Trigger(_hashes.aceReset);
    } else {
      Transform& t = GetTransform();
      // A trample can cut a dodge short between two lanes. The lane index was already changed by
      // the request, so jumping x to the destination's centre brings the body into line with it.
      if (_state == PlayerState::TRAMPLE && _destLane >= 0 && _destLane < laneCount()) {
        const Vec3 p = t.Position();
        t.SetPosition({lanes()[static_cast<std::size_t>(_destLane)], p.y, p.z});
      } else if (_state == PlayerState::HITTING) {
        // A head hit settles in whichever lane is closest, which may be the one being left, so
        // lane is rewritten to match. With lanes at -2, 0 and 2, a hit at x = 0.8 snaps back to 0.
        const int nearest = GetNearestLane(t.Position().x);
        if (nearest >= 0) {
          const Vec3 p = t.Position();
          t.SetPosition({lanes()[static_cast<std::size_t>(nearest)], p.y, p.z});
          lane = nearest;
        }
      }
      lastState = _state;
    }

    const float forward = DoesPlayerMoveUp() ? 1.0f : -1.0f;
    switch (_state) {
      case PlayerState::JOGGING: break;
      case PlayerState::CHARGES:
        if (!_rockContact) Move({0, forward}, chargeSpeed);
        // The clock runs on even when a rock stops the forward movement, so a blocked charge still
        // expires.
        if (currTime - _chargeTime > chargeLength) {
          SetRunMult(1);
          _state = PlayerState::JOGGING;
        }
        break;
      case PlayerState::DODGING: {
        dir = _dodgeDirection <= 0 ? Vec2(-1, 0) : Vec2(1, 0);
        if (_rockContact) dir = dir * rockSlow;
        Move(dir, dodgeSpeed);
        // The test repeats on each step of the dodge until it succeeds. Clearing both values
        // afterwards limits a dodge to one close call, with one sound and one slowdown.
        if (_borvakIsNear && _nearBorvak) {
          closecall = CheckDodgeSuccess(GetTransform().Position().XY(), _dodgeDirection, _nearBorvak.Get());
          if (closecall) {
            if (SoundManager* sound = SoundManager::instance()) sound->PlaySingleClip(sound->closeCallSFX, false, false);
            if (Trace::Enabled()) Trace::Emit("close_call");
            if (LevelLink* level = LevelLink::Current()) level->CloseCall();
            if (TimeManager* tm = TimeManager::instance()) tm->CloseCallTimeDilation();
            _nearBorvak = nullptr;
            _borvakIsNear = false;
          }
        }
        const float x = GetTransform().Position().x;
        const float centre = (_destLane >= 0 && _destLane < laneCount()) ? lanes()[static_cast<std::size_t>(_destLane)] : x;
        // The dodge ends on the first step past the lane centre, not on reaching it, and x keeps
        // the overshoot. Dodging right towards 2, the player goes on at 1.9 and at 2.0 and stops
        // at 2.1.
        if (_dodgeDirection <= 0 ? x < centre : x > centre) {
          SetRunMult(1);
          _state = PlayerState::JOGGING;
        }
        break;
      }
      case PlayerState::HITTING:
        Move({0, -1}, hitSpeed);
        if (currTime - _hitTime > hitLength) {
          downTime = currTime;
          _state = PlayerState::DOWNING;
        }
        break;
      case PlayerState::DOWNING:
        // Getting up needs both the buffer time to have passed and the animal's colliders to be
        // clear, so the player does not return to JOGGING while still lying across it.
        if (currTime - downTime > DOWN_BUFFER_TIME && !CheckColliderOverlap(ourCol.Get(), _otherColliders)) {
          Trigger(_hashes.aceTrampleDone);
          _state = PlayerState::JOGGING;
        }
        break;
      case PlayerState::TRAMPLE:
        Move({0, -1}, trampleSpeed);
        if (!CheckColliderOverlap(ourCol.Get(), _otherColliders)) {
          SetRunMult(1);
          Trigger(_hashes.aceTrampleDone);
          _state = PlayerState::JOGGING;
        }
        break;
    }
    // Yielding once per pass ties the loop to the physics steps, which Move relies on. Contact
    // callbacks of a step come before this routine resumes, so a hit takes effect within the same
    // step.
    co_await NextStep{};
  }
}

void PlayerController::Strike(int triggerHash) {
  Trigger(triggerHash);
  if (EffectLink* fx = EffectLink::Current()) {
    fx->TriggerHitEffect();
    fx->TriggerDeviceVibration(EffectLink::HIT_VIBRATION_MS);
  }
}

// Expects the struck collider to sit on a child of the animal and gathers the colliders found from
// the parent down. Without a parent the list stays empty, which CheckColliderOverlap reports as no
// overlap, so a trample would end on its next check.
void PlayerController::TakeAnimalColliders(Collider& struck) {
  _otherColliders.clear();
  Entity* animal = struck.GetEntity()->Parent();
  if (!animal) return;
  _foundColliders.clear();
  animal->GetComponentsInChildren(_foundColliders);
  for (Collider* c : _foundColliders) _otherColliders.emplace_back(c);
}

void PlayerController::OnContactBegin(Collider& other) {
  Entity* e = other.GetEntity();
  const std::string& tag = e->tag;
  LevelLink* level = LevelLink::Current();
  // An animal has several colliders, so touching its body during a head hit must not restart the
  // reaction or report a second hit. This guard covers the two Borvak tags; the other tags act in
  // any state.
  const bool contactState =
      _state == PlayerState::HITTING || _state == PlayerState::DOWNING || _state == PlayerState::TRAMPLE;
  if (tag == "BorvakBod") {
    if (contactState) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayUnderneathSoundOnce();
    Strike(_hashes.aceTrample);
    if (Trace::Enabled()) Trace::Emit("hit", {{"kind", "borvak_body"}});
    if (level) level->BorvakHit();
    TakeAnimalColliders(other);
    _state = PlayerState::TRAMPLE;
    if (TimeManager* tm = TimeManager::instance()) tm->BorvakBodTimeDilation();
  } else if (tag == "BorvakHed") {
    if (contactState) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayHitSound();
    Strike(_hashes.aceHit);
    if (Trace::Enabled()) Trace::Emit("hit", {{"kind", "borvak_head"}});
    if (level) level->BorvakHit();
    _hitTime = static_cast<float>(Time::GameTime());
    TakeAnimalColliders(other);
    _state = PlayerState::HITTING;
    if (TimeManager* tm = TimeManager::instance()) tm->BorvakHedTimeDilation();
  } else if (tag == "Rock") {
    _rockContact = true;
    Trigger(_hashes.aceTrample);
    PlayerMakeStationary(false);
  } else if (tag == "Falling") {
    // The flag refuses action requests until the delayed PlayerStunEnd clears it and removes the
    // hold. The state itself is left alone, so a charge or dodge in progress still runs to its
    // end.
    _stunned = true;
    if (Trace::Enabled()) Trace::Emit("hit", {{"kind", "falling"}});
    if (level) level->RockHit();
    Strike(_hashes.aceHit);
    PlayerMakeStationary(false);
    CallLater("PlayerStunEnd", rockStunTime);
    if (auto* rock = e->GetComponent<FallingRock>()) rock->PlayerHit();
  } else if (tag == "Splatter") {
    _stunned = true;
    if (Trace::Enabled()) Trace::Emit("hit", {{"kind", "splatter"}});
    if (level) level->SplatterHit();
    Strike(_hashes.aceSplat);
    PlayerMakeStationary(false);
    CallLater("PlayerStunEnd", splatterStunTime);
    if (auto* splatter = e->GetComponent<Splatter>()) splatter->SplattedOnPlayer();
  } else if (tag == "Finishplane") {
    if (level) level->PlayerWinWave();
  } else if (tag == "Deathplane") {
    if (level) level->PlayerDeadLevel(false, "deathplane");
  }
}

void PlayerController::OnContactEnd(Collider& other) {
  if (other.GetEntity()->tag != "Rock") return;
  PlayerRemoveStationary(false);
  Trigger(_hashes.aceReset);
  _rockContact = false;
}

// Returns true only for an animal within the lane tolerance sideways, but leaves the last
// candidate in borvak even when it returns false. Body colliders are skipped, and a head stands
// for its parent.
bool PlayerController::CheckBorvakNear(Vec2 ourLocation, float radius, Entity*& borvak) const {
  borvak = nullptr;
  Collider* results[MAX_BORVAK_NEAR_RESULTS];
  const int n = World::Get().Physics().OverlapCircle(ourLocation, radius, results, MAX_BORVAK_NEAR_RESULTS);
  for (int i = 0; i < n; ++i) {
    Entity* e = results[i]->GetEntity();
    if (!Contains(e->tag, "Borvak") || Contains(e->tag, "Bod")) continue;
    Entity* animal = Contains(e->tag, "Hed") ? e->Parent() : e;
    if (!animal) continue;
    borvak = animal;
    if (std::abs(animal->transform.Position().x - ourLocation.x) <= BORVAK_NEAR_LANE_TOL) return true;
  }
  return false;
}

bool PlayerController::CheckDodgeSuccess(Vec2 ourLocation, int dodgeDirection, const Entity* borvakDodging) const {
  const Collider* c = ourCol ? ourCol.Get() : collide.Get();
  const float halfWidth = c ? c->GetBounds().Size().x * 0.5f : 0.0f;
  // From the edge that trails the dodge, straight ahead along the lane being left.
  const Vec2 origin{ourLocation.x + (dodgeDirection <= 0 ? halfWidth : -halfWidth), ourLocation.y};
  const Vec2 ahead{0, DoesPlayerMoveUp() ? 1.0f : -1.0f};
  RayHit hits[MAX_BORVAK_RAYCAST_TARGETS];
  const int n = World::Get().Physics().RaycastAll(origin, ahead, BORVAK_RAYCAST_DISTANCE, hits, MAX_BORVAK_RAYCAST_TARGETS);
  if (n == 0) return true;
  // The first Borvak-tagged hit in the array decides: success if it belongs to the animal being
  // dodged, otherwise failure for this step. Other hits are passed over, and finding no animal
  // counts as success.
  for (int i = 0; i < n; ++i) {
    if (!hits[i].collider) continue;
    const Entity* e = hits[i].collider->GetEntity();
    if (!Contains(e->tag, "Borvak")) continue;
    if (Contains(e->tag, "Hed") || Contains(e->tag, "Bod")) return e->Parent() == borvakDodging;
    return e == borvakDodging;
  }
  return true;
}

bool PlayerController::CheckColliderOverlap(const Collider* us, const std::vector<Ref<Collider>>& others) {
  if (!us || others.empty()) return false;
  const Bounds ours = us->GetBounds();
  for (const Ref<Collider>& r : others) {
    const Collider* o = r.Get();
    // One collider that no longer exists ends the test with no overlap, whatever the remaining
    // ones would say. This lets a trample or a fall finish when the animal is removed beneath the
    // player.
    if (!o) return false;
    if (ours.OverlapsOrTouches(o->GetBounds())) return true;
  }
  return false;
}

}  // namespace borvak
