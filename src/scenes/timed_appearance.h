#pragma once
// Shows a list of entities after `appearanceTime` seconds of real time (the wait runs on while the game is
// paused), then raises completeEvent. Scene bindings can restart, stop or skip the wait.
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Entity;

class TimedAppearance : public Component {
 public:
  using AppearanceComplete = Event<>;

  AppearanceComplete completeEvent;
  float appearanceTime = 0;
  std::vector<Ref<Entity>> appearObjects;

  void ResetTimer();
  void ResetTimer(float time);
  // Stops the wait; with triggerAppearance the entities show at once, without completeEvent.
  void StopTimer(bool triggerAppearance);
  void Appear();
  void Disappear();
  bool IsWaiting() const;

  void OnFirstFrame() override;

 private:
  Routine LaunchTimer(float time);

  RoutineHandle _co;
};

}  // namespace borvak
