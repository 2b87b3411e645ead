/*
 * Watches for lifted fingers while the opening plays and, on one that counts, triggers the
 * animator's ending and hides entities; loading the next scene is left to SceneEnd.
 */
#include "dialogue/intro.h"

#include "platform/anim/animator.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/world.h"
#include "scenes/cutscene_trace.h"

namespace borvak {

void Intro::OnFirstFrame() {
  // Records of this very frame arrived while the intro was on screen.
  _touches.Start(Time::FrameCount() - 1);
  Input::SetMouseEmulation(false);
  _animator = GetEntity()->GetComponentInChildren<Animator>();
  _startTime = Time::RealTime();
}

void Intro::OnFrame() {
  // Read before the time check so that early lifts are consumed, not kept for later.
  const int released = _touches.Update();
  if (released == 0 || Time::RealTime() - _startTime < skipAfter) return;
  // The flag guards the trace only; a later lift sets the trigger again.
  if (!_ended) TraceCutsceneStep("skip");
  _ended = true;
  if (Animator* a = _animator.Get()) a->SetTrigger("endIntro");
  for (const Ref<Entity>& e : disableObjects)
    if (Entity* x = e.Get()) x->SetActive(false);
}

void Intro::SceneEnd() { World::Get().RequestLoad(nextScene, LoadHow::BACKGROUND); }

}  // namespace borvak
