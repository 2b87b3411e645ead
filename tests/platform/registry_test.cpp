#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/registry.h"

namespace borvak::testing {
namespace {

class LaterBase : public Component {};
class OnLaterBase : public LaterBase {};

// A base registered after the class built on it would leave the class without the base's fields and
// operations; the registry says so, naming both, instead of keeping a null base.
TEST(Registry, ABaseNotRegisteredYetIsAFaultNamingBoth) {
  Registry& r = Registry::Get();
  r.TakeErrors();
  r.Component<OnLaterBase>("OnLaterBase").Base<LaterBase>();
  const std::vector<std::string> faults = r.TakeErrors();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].starts_with("component 'OnLaterBase' names the base ")) << faults[0];
  EXPECT_NE(faults[0].find("LaterBase, which is not registered yet"), std::string::npos) << faults[0];

  r.Component<LaterBase>("LaterBase");
  r.Component<OnLaterBase>("OnLaterBase").Base<LaterBase>();
  EXPECT_TRUE(r.TakeErrors().empty());
  EXPECT_TRUE(r.FindComponent("OnLaterBase")->IsA(r.FindComponent("LaterBase")));
}

}  // namespace
}  // namespace borvak::testing
