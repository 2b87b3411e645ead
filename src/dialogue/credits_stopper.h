#pragma once
// Ends the scrolling credits: once they have risen past `yValue` they stop where they are, and
// `delayTransition` seconds of real time later the fade starts (without one the credits end at once); at
// its end the game returns to the menu. It acts once. The skip leaves at once, through the same fade.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class StationaryObject;
class Transition;

class CreditsStopper : public Component {
 public:
  float yValue = 0;
  Ref<StationaryObject> stationary;  // optional
  float delayTransition = 1.0f;
  Ref<Transition> transition;  // optional

  void EndCredits();
  void SkipCredits();
  bool Dispatched() const { return _dispatched; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void Stop();
  void Leave();
  Routine DelayTransition(float delayTime);

  bool _dispatched = false;
  bool _leaving = false;
  bool _ended = false;
  RoutineHandle _delay;
};

}  // namespace borvak
