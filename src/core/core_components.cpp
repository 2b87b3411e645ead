/*
 * Describes the core types to the registry, tying each quoted name to an enum value, a field or a
 * callable method. Enums and the record come first, then the components, some of whose fields have
 * those types.
 */
#include "core/core_components.h"

#include "core/boss.h"
#include "core/cleaner.h"
#include "core/destroy_at.h"
#include "core/destroy_on_contact.h"
#include "core/input_manager.h"
#include "core/lane_object.h"
#include "core/moving_object.h"
#include "core/time_manager.h"
#include "core/veritably.h"
#include "platform/registry.h"

namespace borvak {

// The quoted names are separate from the C++ ones: the compiler rejects a wrong member pointer but
// cannot notice a misspelt string.
void RegisterCoreComponents() {
  Registry& r = Registry::Get();
  r.Enum<DestroyBorder>("DestroyBorder", {{"BELOW", DestroyBorder::BELOW}, {"ABOVE", DestroyBorder::ABOVE}});
  r.Enum<DestroyType>("DestroyType", {{"DESTROY", DestroyType::DESTROY}, {"SET_INACTIVE", DestroyType::SET_INACTIVE}});
  r.Enum<DilationMode>("DilationMode",
                       {{"NONE", DilationMode::NONE}, {"TIMED", DilationMode::TIMED}, {"OFFSET", DilationMode::OFFSET}});
  r.Record<TimeSettings>("TimeSettings")
      .Field("mode", &TimeSettings::mode)
      .Field("time", &TimeSettings::time)
      .Field("scale", &TimeSettings::scale)
      .Field("offset", &TimeSettings::offset);

  // Boss has pure virtual methods, so it cannot be instantiated itself; only a class that
  // implements Activate and Deactivate can.
  r.Component<Boss>("Boss");
  r.Component<LaneObject>("LaneObject").Field("lane", &LaneObject::lane);
  r.Component<MovingObject>("MovingObject")
      .Field("moveDown", &MovingObject::moveDown)
      .Field("speed", &MovingObject::speed)
      .Op("SetActive", &MovingObject::SetActive);
  // Names MovingObject as its base, which is registered just above, and lists no fields of its
  // own.
  r.Component<StationaryObject>("StationaryObject").Base<MovingObject>();
  r.Component<DestroyAt>("DestroyAt")
      .Field("destroyDirection", &DestroyAt::destroyDirection)
      .Field("destroyType", &DestroyAt::destroyType)
      .Field("destroyY", &DestroyAt::destroyY);
  r.Component<DestroyOnContact>("DestroyOnContact");
  r.Component<Veritably>("Veritably");
  r.Component<Cleaner>("Cleaner");
  // moveThreshold applies while a finger is down and endThreshold when it lifts; only these four
  // settings are listed, not the events or the touches being tracked.
  r.Component<InputManager>("InputManager")
      .Field("moveThreshold", &InputManager::moveThreshold)
      .Field("endThreshold", &InputManager::endThreshold)
      .Field("allowPausedInput", &InputManager::allowPausedInput)
      .Field("discardHitsOnUI", &InputManager::discardHitsOnUI);
  // PauseGame and ResumeGame are registered as operations beside the fields, as SetActive is for
  // MovingObject.
  r.Component<TimeManager>("TimeManager")
      .Field("resetTime", &TimeManager::resetTime)
      .Field("resetTimeScale", &TimeManager::resetTimeScale)
      .Field("resetPhysicsTime", &TimeManager::resetPhysicsTime)
      .Field("closeCall", &TimeManager::closeCall)
      .Field("borvakHed", &TimeManager::borvakHed)
      .Field("borvakBod", &TimeManager::borvakBod)
      .Op("PauseGame", &TimeManager::PauseGame)
      .Op("ResumeGame", &TimeManager::ResumeGame);
}

}  // namespace borvak
