#include <gtest/gtest.h>

#include "app/registration.h"
#include "platform/registry.h"

namespace borvak::testing {
namespace {

// Every folder registers its own components; the order of the folders must put each base first.
TEST(Registration, EveryBaseIsRegisteredBeforeTheClassesBuiltOnIt) {
  RegisterEverything();
  EXPECT_TRUE(Registry::Get().Errors().empty()) << Registry::Get().Errors().front();
}

}  // namespace
}  // namespace borvak::testing
