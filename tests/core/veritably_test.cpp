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

enum class Outcome { NOTHING, RETURNED, DESTROYED };

struct Case {
  const char* name;
  const char* tag;
  bool onChild;     // sits on a child of the entity named "Animal"
  bool pooled;      // made by the pool (on a child: the animal is)
  Outcome outcome;
  const char* call;  // what the pool hears, when it hears anything
};

const Case CASES[] = {
    {"Borvak", "Borvak", false, true, Outcome::RETURNED, "TakeBack:Borvak"},
    {"Head", "BorvakHed", true, true, Outcome::RETURNED, "TakeBack:Animal"},
    {"Body", "BorvakBod", true, true, Outcome::RETURNED, "TakeBack:Animal"},
    {"Pickup", "Collectable", false, true, Outcome::RETURNED, "TakeBack:Pickup"},
    {"Rock", "Rock", false, true, Outcome::RETURNED, "TakeBack:Rock"},
    {"Boulder", "Falling", false, true, Outcome::RETURNED, "TakeBack:Boulder"},
    {"RSD_Rock", "Rock", false, true, Outcome::RETURNED, "TakeBack:RSD_Rock"},
    // Creatures and goo are pooled too but leave the field their own way.
    {"Bird", "Stationary", false, true, Outcome::NOTHING, ""},
    {"Goo", "Splatter", false, true, Outcome::NOTHING, ""},
    // What no pool made is not taken back; start signs are destroyed.
    {"Loose rock", "Rock", false, false, Outcome::NOTHING, ""},
    {"RSD_Ready", "", false, false, Outcome::DESTROYED, ""},
    {"Sign RSD_2", "Stationary", false, false, Outcome::DESTROYED, ""},
    {"RSD", "", false, false, Outcome::NOTHING, ""},  // needs the underscore
    {"Tree", "Stationary", false, false, Outcome::NOTHING, ""},
    {"Player", "Player", false, false, Outcome::NOTHING, ""},
};

TEST_F(VeritablyTest, HandsWhatTheSweepersTakeBackToThePoolThatMadeIt) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << c.name << " / " << c.tag);
    World::Reset();
    FakePool* pool = MakePool();
    Entity* animal = Make("Animal", "Untagged");
    Entity* e = Make(c.name, c.tag, c.onChild ? animal : nullptr);
    if (c.pooled) pool->Own(c.onChild ? animal : e);
    Ref<Entity> ref = e;

    Veritably::CleanupObject(e);
    Frames(1);

    if (c.outcome == Outcome::RETURNED) {
      EXPECT_THAT(pool->calls, ElementsAre(c.call));
    } else {
      EXPECT_THAT(pool->calls, IsEmpty());
    }
    EXPECT_EQ(!ref, c.outcome == Outcome::DESTROYED);
    if (ref && !c.onChild) {
      EXPECT_EQ(e->ActiveSelf(), c.outcome != Outcome::RETURNED);
    }
  }
}

TEST_F(VeritablyTest, APartWithoutAnAnimalNullAndAPoolThatIsGoneTakeNothingBack) {
  FakePool* pool = MakePool();
  Entity* head = Make("Head", "BorvakHed");
  Veritably::CleanupObject(head);
  Veritably::CleanupObject(nullptr);
  Frames(1);
  EXPECT_THAT(pool->calls, IsEmpty());
  EXPECT_TRUE(head->ActiveSelf());

  Entity* rock = pool->Own(Make("Rock", "Rock"));
  Entity::Destroy(pool->GetEntity());
  Frames(1);
  Veritably::CleanupObject(rock);  // must not reach the dead pool
  Frames(1);
  EXPECT_TRUE(rock->ActiveSelf());
}

}  // namespace
}  // namespace borvak::core_test
