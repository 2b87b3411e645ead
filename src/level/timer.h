#pragma once
// The level's countdown in whole seconds and its label. One per level scene, registered on creation; the
// static operations do nothing without a registered timer, and nothing while it is not in use.
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class UiText;

class Timer : public Component {
 public:
  static constexpr std::string_view TimerFormatString = "{0:00}";
  float RedTime = 10.5f;

  static void SetTimer(int time);
  static void AddTime(int time);
  static void StartTimer();
  static void StopTimer();
  static void RunDown();
  static float GetRemainingTime();
  static Timer* instance() { return _us.Get(); }

  void SetActive(bool active) { _active = active; }
  void Refresh() { UpdateTimerText(); }
  void RunDownOp() { RunDown(); }
  bool IsWhite() const { return _white; }
  int Value() const { return _timerValue; }
  bool IsRunning() const;

  void OnCreate() override;

 private:
  Routine RunTimer();
  Routine RunDownTimer();
  void UpdateTimerText();
  void MakeWhite();
  void MakeRed();
  void ValueChanged();
  void StopRunning();

  static Ref<Timer> _us;
  Ref<UiText> _timerText;
  int _timerValue = 0;
  RoutineHandle _coTimer;
  bool _white = true;
  bool _active = true;
  int _traced = -1;  // the value the trace last heard of
};

}  // namespace borvak
