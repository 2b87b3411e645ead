#pragma once
// The base of every behaviour. The world calls the hooks below; the order within a frame is documented in
// world.h and docs/architecture.md.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Entity;
class Collider;
class Transform;
struct ComponentType;
struct OpArg;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Entity* GetEntity() const { return _entity; }
  Transform& GetTransform() const;
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an entity that is active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return _live && !_destroyed; }
  const ComponentType* Type() const { return _type; }
  std::string_view TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Timed routines owned by this component; they end when it is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Runs one of this component's named operations after `delay` seconds of scaled time. Several pending
  // calls of one name are independent. They are cancelled when the component is disabled or destroyed.
  void CallLater(std::string_view operation, float delay);
  void CancelCallLater(std::string_view operation);
  bool IsCallPending(std::string_view operation) const;
  // Runs a named operation now; false when this component's type has no such operation.
  bool CallOperation(std::string_view operation);
  bool CallOperation(std::string_view operation, const OpArg& arg);

  // Hooks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnContactBegin(Collider& /*other*/) {}
  virtual void OnContactEnd(Collider& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnQuit() {}
  virtual void OnDestroyed() {}
  // Once, before any other hook: on each component of a copy made ahead of play (a scene's stock,
  // World::Stock) and of a scene's entity that is inactive when the scene loads, then; on any other just
  // before its creation hook. The place to reserve what the component will need once awake, so that play
  // allocates nothing (ReserveRoutine). It may read the world but must change nothing in it: it runs no game
  // code and draws no random number.
  virtual void OnPrepare() {}
  // Keeps room for one more routine like `sample` running at once; the sample itself never runs.
  static void ReserveRoutine(Routine sample);

 private:
  // The per-pass hooks (override them public). A component that keeps the base one leaves that pass the first
  // time it runs, so passes visit only components with something to do; being private, the base ones cannot be
  // called from an override, which would take the component out of the pass.
  virtual void OnFrame() { _idleHooks |= IDLE_FRAME; }
  virtual void OnStep() { _idleHooks |= IDLE_STEP; }
  virtual void OnOverlay() { _idleHooks |= IDLE_OVERLAY; }  // after everything else is drawn, once a frame
  // Components numbered in construction order (draw and contact order break ties by it) take a new number
  // when a copy made ahead enters the world, so that it sorts as one made then.
  virtual void Renumber() {}

  friend class Entity;
  friend class World;
  friend struct BuildAccess;
  Entity* _entity = nullptr;
  const ComponentType* _type = nullptr;
  bool _enabled = true;
  bool _prepared = false;  // the preparation hook ran
  bool _created = false;   // the creation hook ran
  bool _live = false;      // the enable hook ran and the disable hook did not yet
  bool _started = false;   // the first-frame hook ran
  bool _destroyed = false;  // destruction requested or done
  static constexpr unsigned char IDLE_STEP = 1, IDLE_FRAME = 2, IDLE_OVERLAY = 4;
  unsigned char _idleHooks = 0;  // base hooks found to run: the passes skip them
  std::uint64_t _order = 0;      // creation order in the world, from 1
};

}  // namespace borvak
