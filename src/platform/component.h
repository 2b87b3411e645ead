#pragma once
// The base of every behaviour. The world calls the hooks below; the order within a frame is documented in
// world.h and docs/architecture.md.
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
  virtual void OnFrame() {}
  virtual void OnStep() {}
  virtual void OnContactBegin(Collider& /*other*/) {}
  virtual void OnContactEnd(Collider& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnQuit() {}
  virtual void OnDestroyed() {}
  virtual void OnOverlay() {}  // after everything else is drawn, once a frame

 private:
  friend class Entity;
  friend class World;
  friend struct BuildAccess;
  Entity* _entity = nullptr;
  const ComponentType* _type = nullptr;
  bool _enabled = true;
  bool _created = false;   // the creation hook ran
  bool _live = false;      // the enable hook ran and the disable hook did not yet
  bool _started = false;   // the first-frame hook ran
  bool _destroyed = false;  // destruction requested or done
};

}  // namespace borvak
