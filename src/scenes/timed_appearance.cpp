/*
 * Runs a cancellable wait whose handle is kept in _co. The routine clears the handle when its time
 * is up, StopTimer clears it on cancelling, and ResetTimer cancels before it starts another wait.
 */
#include "scenes/timed_appearance.h"

#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

void TimedAppearance::OnFirstFrame() { _co = StartRoutine(LaunchTimer(appearanceTime)); }

Routine TimedAppearance::LaunchTimer(float time) {
  co_await WaitRealSeconds{time};
  // Forgotten before anyone hears of it: a listener that restarts the timer must not stop this very routine.
  _co = {};
  // The entities are shown before the event is raised, so listeners already find them active.
  Appear();
  completeEvent.Raise();
}

// An empty handle answers false without asking the world.
bool TimedAppearance::IsWaiting() const { return _co && World::Get().Routines().IsRunning(_co); }

void TimedAppearance::ResetTimer() { ResetTimer(appearanceTime); }

void TimedAppearance::ResetTimer(float time) {
  // The old wait goes first, or both routines would run to their end and each raise completeEvent;
  // false keeps the entities from showing early.
  StopTimer(false);
  _co = StartRoutine(LaunchTimer(time));
}

void TimedAppearance::StopTimer(bool triggerAppearance) {
  if (_co) StopRoutine(_co);
  _co = {};
  if (triggerAppearance) Appear();
}

void TimedAppearance::Appear() {
  // Entries whose reference yields null are skipped, so the rest of the list still shows.
  for (const Ref<Entity>& e : appearObjects)
    if (Entity* x = e.Get()) x->SetActive(true);
}

void TimedAppearance::Disappear() {
  for (const Ref<Entity>& e : appearObjects)
    if (Entity* x = e.Get()) x->SetActive(false);
}

}  // namespace borvak
