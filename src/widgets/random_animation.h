#pragma once
// A sub-machine behaviour: each entry picks a random state index into the integer parameter "randomState",
// redrawing (at most ten more times) while it equals the current value, so consecutive entries differ.
#include "platform/anim/anim_controller.h"
#include "platform/anim/sub_machine_behaviour.h"

namespace borvak {

class RandomAnimation : public SubMachineBehaviour {
 public:
  explicit RandomAnimation(const AnimBehaviourDesc& desc);
  int numStates = 4;
  static int randomStateHash;

  // The draw for a parameter now holding `current`.
  int Draw(int current) const;
  void OnSubMachineEnter(AnimatorRuntime& animator, int layer) override;
};

}  // namespace borvak
