#pragma once
// Owns the global time scale and physics step: pauses and resumes the game, and slows time for a moment
// after a close call or a Borvak hit. A pause is a dilation to scale 0 that cancels any dilation in force.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

namespace borvak {

enum class DilationMode { NONE = 0, TIMED = 1, OFFSET = 2 };

struct TimeSettings {
  DilationMode mode = DilationMode::NONE;
  float time = 0;
  float scale = 0.25f;
  float offset = 0;
};

class TimeManager : public Component {
 public:
  static constexpr float DEFAULT_SLOW = 0.25f;
  static TimeManager* instance() { return _instance.Get(); }

  Event<bool> pauseChange;
  bool resetTime = false;
  float resetTimeScale = 1;
  float resetPhysicsTime = 0.013333f;
  TimeSettings closeCall;
  TimeSettings borvakHed;
  TimeSettings borvakBod;

  bool IsGamePaused() const;
  bool IsDilated() const { return _isDilated; }
  void PauseGame();
  void ResumeGame();
  void CloseCallTimeDilation() { TimeDilateBySettings(closeCall); }
  void BorvakHedTimeDilation() { TimeDilateBySettings(borvakHed); }
  void BorvakBodTimeDilation() { TimeDilateBySettings(borvakBod); }
  void EnableTimeDilation(float scale);
  void DisableTimeDilation();
  void TimedTimeDilation(float time, float scale);
  void OffsetTimedTimeDilation(float time, float offset, float scale);
  void TimeDilateBySettings(const TimeSettings& settings);

  void OnPrepare() override;  // room for a timed dilation's routines
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void HandleEnableTimeDilation(float scale);
  void Restore();
  Routine RestoreAfter(float time);
  Routine OffsetDilation(float time, float offset);

  static Ref<TimeManager> _instance;
  bool _isDilated = false;
  float _cacheTimeScale = 1;
  float _cacheFixedDelta = 0.02f;
};

}  // namespace borvak
