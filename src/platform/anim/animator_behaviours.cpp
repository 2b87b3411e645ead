/*
 * Keeps one process-wide table from type name to factory, built on first use so that registering
 * works even while other files' static objects are still being initialised.
 */
#include "platform/anim/animator_behaviours.h"

#include <map>

namespace borvak {
namespace {
std::map<std::string, AnimBehaviourFactory, std::less<>>& Table() {
  static std::map<std::string, AnimBehaviourFactory, std::less<>> table;
  return table;
}
}  // namespace

void AnimatorBehaviours::Register(std::string typeName, AnimBehaviourFactory factory) {
  Table()[std::move(typeName)] = std::move(factory);
}

bool AnimatorBehaviours::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

std::unique_ptr<SubMachineBehaviour> AnimatorBehaviours::Make(const AnimBehaviourDesc& desc) {
  auto it = Table().find(desc.type);
  // The second test catches an empty std::function stored under the name, which would throw when
  // called.
  if (it == Table().end() || !it->second) return nullptr;
  return it->second(desc);
}

}  // namespace borvak
