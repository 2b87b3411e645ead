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
  if (_touches.Update() > 0 && Time::RealTime() - _startTime >= skipAfter) Skip();
}

void CutsceneSkip::Skip() {
  if (_skipped) return;
  _skipped = true;
  TraceCutsceneStep("skip");
  UiBinding::InvokeAll(onSkip);
}

}  // namespace borvak
