#pragma once
// The player character: a lane object driven by its own touch input through a small state machine that one
// routine advances after every physics step (jog, charge, dodge, and the knock-back, down and trample states
// that contacts start), the contact handling, and the three physics queries behind close calls and the end
// of trampling. Reports to the level controller.
#include <string_view>
#include <vector>

#include "core/lane_object.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Animator;
class Collider;
class Entity;
class InputManager;
class SpriteRenderer;

// Hashes of the animation parameters, computed once.
struct AnimHashes {
  int aceRunMult = 0;
  int aceDodgeRight = 0;
  int aceDodgeLeft = 0;
  int aceTrample = 0;
  int aceHit = 0;
  int aceTrampleDone = 0;
  int aceReset = 0;
  int aceSplat = 0;
};

class PlayerController : public LaneObject {
 public:
  enum class PlayerDirection { UP = 0, DOWN = 1 };
  enum class PlayerState { JOGGING = 0, CHARGES = 1, DODGING = 2, HITTING = 3, DOWNING = 4, TRAMPLE = 5 };
  enum class PlayerActions { ADVANCE = 0, DODGERIGHT = 1, DODGELEFT = 2 };

  static constexpr float DOWN_BUFFER_TIME = 0.5f;
  static constexpr float BORVAK_NEAR_LANE_TOL = 1.0f;
  static constexpr int MAX_BORVAK_NEAR_RESULTS = 5;
  static constexpr float BORVAK_RAYCAST_DISTANCE = 4.0f;
  static constexpr int MAX_BORVAK_RAYCAST_TARGETS = 3;
  static const char* StateName(PlayerState s);

  // Player movement config.
  PlayerDirection chargeDirection = PlayerDirection::UP;
  float chargeSpeed = 7;
  float chargeLength = 0.04f;
  float dodgeSpeed = 17;
  float hitSpeed = 22;
  float hitLength = 0.05f;
  float trampleSpeed = 5;
  float rockSlow = 0;  // no default: the scene sets it
  float closeCallDistance = 2.58f;
  float rockStunTime = 0.15f;
  float splatterStunTime = 0.05f;
  bool preventInfiniteRockStun = false;
  Ref<InputManager> input;
  Ref<Animator> animator;
  Ref<Collider> collide;
  Ref<SpriteRenderer> render;
  // Object references.
  Ref<Entity> stationaryObject;
  // Sound effects.
  std::vector<AssetRef<AudioClip>> advanceSFX;

  Event<> dodgeEvent;
  Event<> advanceEvent;

  void PlayerAdvance() { PlayerActionRequest(PlayerActions::ADVANCE); }
  void PlayerDodgeRight() { PlayerActionRequest(PlayerActions::DODGERIGHT); }
  void PlayerDodgeLeft() { PlayerActionRequest(PlayerActions::DODGELEFT); }
  bool DoesPlayerMoveUp() const { return chargeDirection == PlayerDirection::UP; }
  bool PlayerMoving() const { return _state == PlayerState::CHARGES || _state == PlayerState::DODGING; }
  void PlayerFreeze();
  void PlayerThaw();
  void PlayerDeactivate();
  void PlayerReactivate();
  void PlayerSetInvisible();
  void PlayerSetVisible();
  bool IsPlayerStationary() const;
  void PlayerMakeStationary(bool freezeAnimation);
  void PlayerRemoveStationary(bool thawAnimation);
  InputManager* PlayerGetInputManager() const;
  void PlayerStunEnd();

  PlayerState State() const { return _state; }
  bool IsStunned() const { return _stunned; }
  bool HasRockContact() const { return _rockContact; }
  int DestLane() const { return _destLane; }
  int AdvanceIndex() const { return _advanceIndex; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnContactBegin(Collider& other) override;
  void OnContactEnd(Collider& other) override;

  // The three queries, public for their tests.
  bool CheckBorvakNear(Vec2 ourLocation, float radius, Entity*& borvak) const;
  bool CheckDodgeSuccess(Vec2 ourLocation, int dodgeDirection, const Entity* borvakDodging) const;
  static bool CheckColliderOverlap(const Collider* us, const std::vector<Ref<Collider>>& others);

 private:
  void PlayerActionRequest(PlayerActions action);
  Routine PlayerMovement();
  void Strike(int triggerHash);
  void TakeAnimalColliders(Collider& struck);
  void Trigger(int hash);
  void SetRunMult(float value);
  void Move(Vec2 direction, float speed);
  static void ComputeHashes(AnimHashes& h);

  PlayerState _state = PlayerState::JOGGING;
  int _advanceIndex = 0;
  int _destLane = -1;
  int _dodgeDirection = 0;
  bool _borvakIsNear = false;
  Ref<Entity> _nearBorvak;
  float _chargeTime = 0;
  float _hitTime = 0;
  std::vector<Ref<Collider>> _otherColliders;
  std::vector<Collider*> _foundColliders;  // scratch, kept so a hit allocates nothing
  bool _rockContact = false;
  bool _stunned = false;
  float _stationarySpeed = -1;
  bool _stationaryMoveDown = false;
  RoutineHandle _co;
  AnimHashes _hashes;
  bool _hashed = false;
  float currTime = 0;
  PlayerState lastState = PlayerState::JOGGING;
  Ref<Collider> ourCol;
  float downTime = 0;
  bool closecall = false;
  Vec2 dir;
  bool _subscribed = false;
};

}  // namespace borvak
