/*
 * Forwards a component's requests for routines and delayed calls to the world, with the component
 * as their owner, and runs named operations through its registered type.
 */
#include "platform/component.h"

#include "platform/entity.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace borvak {

Component::~Component() = default;

// Needs an entity: call it only once the component is attached.
Transform& Component::GetTransform() const { return _entity->transform; }

std::string_view Component::TypeName() const { return _type ? std::string_view(_type->name) : std::string_view(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Outside the world only the flag changes.
  if (_entity && _entity->_inWorld) World::Get().RefreshComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The test goes by _live, not by _enabled alone, so the caller gets an empty handle until the
  // component has gone live.
  if (!IsActiveAndEnabled()) return {};  // an inactive component runs no routines
  return World::Get().Routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { World::Get().Routines().Stop(handle); }
void Component::StopAllRoutines() { World::Get().Routines().StopAll(this); }
void Component::ReserveRoutine(Routine sample) { World::Get().Routines().Reserve(std::move(sample)); }

void Component::CallLater(std::string_view operation, float delay) { World::Get().ScheduleCall(this, operation, delay); }
void Component::CancelCallLater(std::string_view operation) { World::Get().CancelCalls(this, operation); }
bool Component::IsCallPending(std::string_view operation) const { return World::Get().HasPendingCall(this, operation); }

bool Component::CallOperation(std::string_view operation) { return CallOperation(operation, OpArg{}); }
bool Component::CallOperation(std::string_view operation, const OpArg& arg) {
  // Looked up by the object's dynamic type on first need and then kept; TypeName does no such
  // lookup and stays empty while _type is null.
  if (!_type) _type = Registry::Get().FindComponent(typeid(*this));
  if (!_type) return false;
  const OpDef* op = _type->FindOp(operation);
  if (!op) return false;
  op->call(this, arg);
  return true;
}

}  // namespace borvak
