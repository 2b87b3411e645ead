/*
 * Writes a random index into an animator parameter on sub-machine entry, up to a state count read
 * from the behaviour's description.
 */
#include "widgets/random_animation.h"

#include <variant>

#include "platform/anim/animator.h"
#include "platform/anim/animator_runtime.h"
#include "platform/random.h"

namespace borvak {

int RandomAnimation::randomStateHash = 0;

RandomAnimation::RandomAnimation(const AnimBehaviourDesc& desc) {
  if (const AnimValue* v = desc.Arg("numStates")) {
    // A float is accepted too and truncated, so 3.9 gives 3; without the argument the default
    // stays.
    if (const int* i = std::get_if<int>(v)) numStates = *i;
    else if (const float* f = std::get_if<float>(v)) numStates = static_cast<int>(*f);
  }
}

int RandomAnimation::Draw(int current) const {
  int draw = Random::Range(0, numStates);
  // The limit ends the loop when no different index comes up, so the result can still equal
  // current.
  for (int tries = 0; tries < 10 && draw == current; ++tries) draw = Random::Range(0, numStates);
  return draw;
}

void RandomAnimation::OnSubMachineEnter(AnimatorRuntime& animator, int /*layer*/) {
  // Hashed on the first entry and shared by all instances; 0 means not yet computed.
  if (randomStateHash == 0) randomStateHash = Animator::StringToHash("randomState");
  animator.SetInt(randomStateHash, Draw(animator.GetInt(randomStateHash)));
}

}  // namespace borvak
