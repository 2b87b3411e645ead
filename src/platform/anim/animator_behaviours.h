#pragma once
// Sub-machine behaviour types by name, so game code can add behaviours that controller assets refer to.
// Every Animator makes its instances through this table; a type nobody registered is skipped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animator_runtime.h"

namespace borvak {

class AnimatorBehaviours {
 public:
  // Registering a name again replaces its factory.
  static void Register(std::string typeName, AnimBehaviourFactory factory);
  static bool Has(std::string_view typeName);
  // nullptr for an unknown type or when the factory declines.
  static std::unique_ptr<SubMachineBehaviour> Make(const AnimBehaviourDesc& desc);
};

}  // namespace borvak
