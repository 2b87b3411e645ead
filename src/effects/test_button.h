#pragma once
// A developer button that is never shipped: it removes its own entity on the first frame, and its cheats do
// nothing.
#include "platform/component.h"

namespace borvak {

class TestButton : public Component {
 public:
  void SetHighProgression() {}
  void AddScrap(int /*amount*/) {}
  void AddPaint(int /*amount*/) {}

  void OnFirstFrame() override;
};

}  // namespace borvak
