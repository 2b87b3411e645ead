/*
 * Ends the credits by one of two routes, the height check in OnFrame or SkipCredits; both go
 * through Stop and Leave to EndCredits. _leaving and _ended keep the last two stages from running
 * twice.
 */
#include "dialogue/credits_stopper.h"

#include "core/moving_object.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "platform/transform.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

void CreditsStopper::OnCreate() {
  _dispatched = false;
  _leaving = false;
  _ended = false;
}

void CreditsStopper::OnDestroyed() {
  // Withdraws the callback so that the transition does not call a destroyed component.
  if (Transition* t = transition.Get()) t->transitionComplete.Unsubscribe(this, &CreditsStopper::EndCredits);
}

void CreditsStopper::OnFrame() {
  if (_dispatched || GetTransform().Position().y <= yValue) return;
  Stop();
  _delay = StartRoutine(DelayTransition(delayTransition));
}

void CreditsStopper::Stop() {
  if (StationaryObject* s = stationary.Get()) s->SetActive(false);
  _dispatched = true;
}

Routine CreditsStopper::DelayTransition(float delayTime) {
  co_await WaitRealSeconds{delayTime};
  _delay = {};
  Leave();
}

void CreditsStopper::Leave() {
  if (_leaving) return;
  _leaving = true;
  Transition* t = transition.Get();
  if (!t) return EndCredits();
  t->transitionComplete.Subscribe(this, &CreditsStopper::EndCredits);
  t->StartTransition();
}

void CreditsStopper::SkipCredits() {
  if (_leaving) return;
  if (_delay) StopRoutine(_delay);
  _delay = {};
  // Also sets _dispatched, so OnFrame cannot start a delay after a skip.
  Stop();
  Leave();
}

void CreditsStopper::EndCredits() {
  // This method is public as well as the transition's callback, so a second call must not return
  // to the menu again.
  if (_ended) return;
  _ended = true;
  if (Transition* t = transition.Get()) t->transitionComplete.Unsubscribe(this, &CreditsStopper::EndCredits);
  if (Trace::Enabled()) Trace::Emit("credits_end");
  if (SceneGraph* flow = SceneGraph::instance()) flow->ReturnToMenu(true);
}

}  // namespace borvak
