#pragma once
// Ends a cutscene early: a finger lifted (a tap, or Enter, which arrives as one) once `skipAfter` seconds of
// real time have passed since the skip was switched on runs `onSkip`, the scene's own ending, so skipping
// goes through the scene flow exactly as watching to the end would. It acts once. `hint` (a "tap to skip"
// line) shows from the moment a tap counts until the skip. A cutscene that starts part-way through its scene
// (the prologue's ending) keeps its skip switched off until then.
#include <vector>

#include "dialogue/touch_releases.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/ui/ui_binding.h"

namespace borvak {

class CutsceneSkip : public Component {
 public:
  float skipAfter = 1.0f;
  std::vector<UiBinding> onSkip;
  Ref<Entity> hint;  // optional

  void Skip();
  bool Skipped() const { return _skipped; }

  void OnEnable() override;
  void OnFrame() override;

 private:
  TouchReleases _touches;
  double _startTime = 0;
  bool _skipped = false;
};

}  // namespace borvak
