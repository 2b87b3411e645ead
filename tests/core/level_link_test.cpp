#include "core/level_link.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace borvak::core_test {
namespace {

class LevelLinkTest : public CoreTest {};

class Keeper : public Component {};

TEST_F(LevelLinkTest, CurrentIsTheRegisteredLinkUntilItsOwnerUnregisters) {
  EXPECT_EQ(LevelLink::Current(), nullptr);
  FakeLevel* level = MakeLevel();
  EXPECT_EQ(LevelLink::Current(), level);
  EXPECT_EQ(LevelLink::CurrentOwner(), level);

  FakeLevel* other = MakeLevel();  // the newest level controller takes over
  EXPECT_EQ(LevelLink::Current(), other);
  LevelLink::Unregister(level);  // a stale owner cannot clear the newer link
  EXPECT_EQ(LevelLink::Current(), other);
  LevelLink::Unregister(other);
  EXPECT_EQ(LevelLink::Current(), nullptr);
  EXPECT_EQ(LevelLink::CurrentOwner(), nullptr);
}

TEST_F(LevelLinkTest, OwnerDestroyedWithoutUnregisteringLeavesNoLink) {
  // The owner need not be the link; registering only ties the link's life to it.
  FakeLevel stand;  // never in the world, so it never registers itself
  auto* keeper = Make("Owner")->AddComponent<Keeper>();
  LevelLink::Register(keeper, &stand);
  EXPECT_EQ(LevelLink::Current(), &stand);
  Entity::Destroy(keeper->GetEntity());
  Frames(1);
  EXPECT_EQ(LevelLink::Current(), nullptr);
}

}  // namespace
}  // namespace borvak::core_test
