/*
 * Counts finger lifts from the moment the component is enabled and turns the first one that comes
 * late enough into a single run of the bound ending.
 */
#include "dialogue/cutscene_skip.h"

#include "platform/time.h"
#include "scenes/cutscene_trace.h"

namespace borvak {

void CutsceneSkip::OnEnable() {
  _touches.Start(Time::FrameCount());
  _startTime = Time::RealTime();
}

void CutsceneSkip::OnFrame() {
  if (_skipped) return;
  const bool counts = Time::RealTime() - _startTime >= skipAfter;
  if (Entity* h = hint.Get(); h && counts && !h->ActiveSelf()) h->SetActive(true);
  // Update stands left of the && so that it runs on early frames too; a lift before skipAfter is
  // used up there, not saved.
  if (_touches.Update() > 0 && counts) Skip();
}

void CutsceneSkip::Skip() {
  if (_skipped) return;
  _skipped = true;
  if (Entity* h = hint.Get()) h->SetActive(false);
  TraceCutsceneStep("skip");
  UiBinding::InvokeAll(onSkip);
}

}  // namespace borvak
