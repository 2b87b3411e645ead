/*
 * Checks that a Cleaner sends the level controller one KillYourself as it is created, and that it
 * stays enabled when there is no controller to tell.
 */
#include "core/cleaner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;

class CleanerTest : public CoreTest {};

TEST_F(CleanerTest, TellsTheLevelControllerToRemoveItselfOnCreation) {
  FakeLevel* level = MakeLevel();
  Make("Menu")->AddComponent<Cleaner>();
  EXPECT_THAT(level->calls, ElementsAre("KillYourself"));
  // The list is compared whole again after three frames, so a second call from a later frame would
  // fail.
  Frames(3);
  EXPECT_THAT(level->calls, ElementsAre("KillYourself"));
}

TEST_F(CleanerTest, DoesNothingWithoutALevelController) {
  auto* cleaner = Make("Menu")->AddComponent<Cleaner>();
  Frames(1);
  EXPECT_TRUE(cleaner->IsActiveAndEnabled());
  EXPECT_EQ(LevelLink::Current(), nullptr);
}

}  // namespace
}  // namespace borvak::core_test
