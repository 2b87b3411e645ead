#include "core/veritably.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/object.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VeritablyTest : public CoreTest {};

enum class Outcome { NOTHING, LEVEL, DESTROYED, INACTIVE };

struct Case {
  const char* name;
  const char* tag;
  bool onChild;       // sits on a child of an entity named "Animal"
  Outcome outcome;
  const char* call;   // what the level controller hears, when it does
};

const Case CASES[] = {
    {"Borvak", "Borvak", false, Outcome::LEVEL, "BorvakDead:Borvak"},
    {"Head", "BorvakHed", true, Outcome::LEVEL, "BorvakDead:Animal"},
    {"Body", "BorvakBod", true, Outcome::LEVEL, "BorvakDead:Animal"},
    {"Tail", "Borvak", true, Outcome::LEVEL, "BorvakDead:Tail"},  // a plain Borvak tag is the animal itself
    {"Pickup", "Collectable", false, Outcome::LEVEL, "PickupDead:Pickup"},
    {"RSD_Ready", "", false, Outcome::DESTROYED, ""},
    {"Sign RSD_2", "Stationary", false, Outcome::DESTROYED, ""},
    {"Rock", "Rock", false, Outcome::LEVEL, "RockDead:Rock"},
    {"Boulder", "Falling", false, Outcome::INACTIVE, ""},
    {"Tree", "Stationary", false, Outcome::NOTHING, ""},
    {"Player", "Player", false, Outcome::NOTHING, ""},
    {"RSD", "", false, Outcome::NOTHING, ""},  // needs the underscore
    // Earlier tests win.
    {"RSD_Borvak", "Borvak", false, Outcome::LEVEL, "BorvakDead:RSD_Borvak"},
    {"RSD_Pickup", "Collectable", false, Outcome::LEVEL, "PickupDead:RSD_Pickup"},
    {"RSD_Rock", "Rock", false, Outcome::DESTROYED, ""},
    {"RSD_Falling", "Falling", false, Outcome::DESTROYED, ""},
};

TEST_F(VeritablyTest, RoutesEachKindOfEntityToItsOwner) {
  for (bool withLevel : {true, false}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(::testing::Message() << (withLevel ? "with" : "without") << " level, " << c.name << " / "
                                        << c.tag);
      World::Reset();
      FakeLevel* level = withLevel ? MakeLevel() : nullptr;
      Entity* animal = Make("Animal", "Untagged");
      Entity* e = Make(c.name, c.tag, c.onChild ? animal : nullptr);
      Ref<Entity> ref = e;
      Ref<Entity> animalRef = animal;

      Veritably::CleanupObject(e);
      Frames(1);

      const bool levelCase = c.outcome == Outcome::LEVEL;
      if (withLevel) {
        if (levelCase) {
          EXPECT_THAT(level->calls, ElementsAre(c.call));
        } else {
          EXPECT_THAT(level->calls, IsEmpty());
        }
      }
      // The level controller owns its pools; nothing else of the entity changes here.
      ASSERT_TRUE(animalRef);
      EXPECT_TRUE(animal->ActiveSelf());
      EXPECT_EQ(!ref, c.outcome == Outcome::DESTROYED);
      if (ref) {
        EXPECT_EQ(e->ActiveSelf(), c.outcome != Outcome::INACTIVE);
      }
    }
  }
}

TEST_F(VeritablyTest, PartWithoutAnAnimalAndNullAreIgnored) {
  FakeLevel* level = MakeLevel();
  Entity* head = Make("Head", "BorvakHed");
  Veritably::CleanupObject(head);
  Veritably::CleanupObject(nullptr);
  Frames(1);
  EXPECT_THAT(level->calls, IsEmpty());
  EXPECT_TRUE(head->ActiveSelf());
}

TEST_F(VeritablyTest, LevelControllerThatWasRemovedHearsNothing) {
  FakeLevel* level = MakeLevel();
  Entity::Destroy(level->GetEntity());
  Frames(1);
  ASSERT_EQ(LevelLink::Current(), nullptr);
  Entity* rock = Make("Rock", "Rock");
  Veritably::CleanupObject(rock);  // must not reach the dead controller
  Frames(1);
  EXPECT_TRUE(rock->ActiveSelf());
}

}  // namespace
}  // namespace borvak::core_test
