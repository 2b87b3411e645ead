#include "core/time_manager.h"

#include "platform/entity.h"
#include "platform/time.h"

namespace borvak {

Ref<TimeManager> TimeManager::_instance;

void TimeManager::OnPrepare() {
  ReserveRoutine(RestoreAfter(0));
  ReserveRoutine(OffsetDilation(0, 0));
}

void TimeManager::OnCreate() {
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    Entity::Destroy(GetEntity());
  }
}

void TimeManager::OnDestroyed() {
  if (_instance.Get() == this) _instance = nullptr;
}

void TimeManager::OnFirstFrame() {
  // The clocks outlive the scene that changed them, so each level sets them back.
  if (resetTime) {
    Time::SetTimeScale(resetTimeScale);
    Time::SetStepLength(resetPhysicsTime);
  }
}

bool TimeManager::IsGamePaused() const { return _isDilated && Time::TimeScale() <= 0.001f; }

// The one place that changes the clocks. The step shrinks with the slow-down so physics stays smooth.
void TimeManager::HandleEnableTimeDilation(float scale) {
  _cacheTimeScale = Time::TimeScale();
  Time::SetTimeScale(scale < 0 ? DEFAULT_SLOW : scale);
  _cacheFixedDelta = Time::StepLength();
  Time::SetStepLength(scale > 0 ? _cacheFixedDelta * scale : _cacheFixedDelta * DEFAULT_SLOW);
}

void TimeManager::Restore() {
  Time::SetTimeScale(_cacheTimeScale);
  Time::SetStepLength(_cacheFixedDelta);
  _isDilated = false;
}

void TimeManager::TimeDilateBySettings(const TimeSettings& settings) {
  switch (settings.mode) {
    case DilationMode::TIMED: TimedTimeDilation(settings.time, settings.scale); break;
    case DilationMode::OFFSET: OffsetTimedTimeDilation(settings.time, settings.offset, settings.scale); break;
    case DilationMode::NONE: break;
  }
}

void TimeManager::EnableTimeDilation(float scale) {
  if (_isDilated) return;
  HandleEnableTimeDilation(scale);
  _isDilated = true;
}

// A timed dilation's routine would otherwise restore again later, ending whatever came after it (a pause).
void TimeManager::DisableTimeDilation() {
  if (!_isDilated) return;
  StopAllRoutines();
  Restore();
}

void TimeManager::TimedTimeDilation(float time, float scale) {
  if (_isDilated) return;
  HandleEnableTimeDilation(scale);
  _isDilated = true;
  StartRoutine(RestoreAfter(time));
}

Routine TimeManager::RestoreAfter(float time) {
  co_await WaitRealSeconds{time};
  Restore();
}

void TimeManager::OffsetTimedTimeDilation(float time, float offset, float /*scale: not used by this mode*/) {
  if (_isDilated) return;
  StartRoutine(OffsetDilation(time, offset));
}

Routine TimeManager::OffsetDilation(float time, float offset) {
  _isDilated = true;  // no other dilation starts during the offset
  // A pause during the offset restores these, so the clocks come back to where they were before it.
  _cacheTimeScale = Time::TimeScale();
  _cacheFixedDelta = Time::StepLength();
  co_await WaitRealSeconds{offset};
  HandleEnableTimeDilation(DEFAULT_SLOW);
  co_await WaitRealSeconds{time};
  Restore();
}

void TimeManager::PauseGame() {
  if (_isDilated) {
    StopAllRoutines();
    Restore();
  }
  HandleEnableTimeDilation(0);
  _isDilated = true;
  pauseChange.Raise(true);
}

void TimeManager::ResumeGame() {
  if (_isDilated) {
    StopAllRoutines();
    Restore();
  }
  pauseChange.Raise(false);
}

}  // namespace borvak
