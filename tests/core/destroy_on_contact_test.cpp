/*
 * Brings pooled objects into contact with a wide sweeper carrying DestroyOnContact and checks,
 * through the record kept by FakePool, that they go back to their pool. Contacts arise by falling,
 * by a collider on a child entity, or by placing an object straight onto the sweeper.
 */
#include "core/destroy_on_contact.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/moving_object.h"
#include "core_fixture.h"
#include "platform/physics.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DestroyOnContactTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Time::SetStepLength(FRAME);
    Entity* sweeper = Make("Sweeper");
    sweeper->transform.SetPosition({0, -15, 0});
    sweeper->AddComponent<BoxCollider>()->size = {40, 2};
    sweeper->AddComponent<DestroyOnContact>();
  }
  static Entity* WithBox(Entity* e, Vec3 at) {
    e->transform.SetPosition(at);
    e->AddComponent<BoxCollider>();
    return e;
  }
};

TEST_F(DestroyOnContactTest, FallingObjectThatRunsIntoTheSweeperGoesBackToItsPool) {
  Entity* rock = MakePool()->Own(WithBox(Make("Boulder", "Falling"), {3, -10, 0}));
  rock->AddComponent<MovingObject>()->speed = 30;
  // At speed 30 the boulder falls 0.5 a frame, so the 5 units to the sweeper's centre take about
  // 10 frames. Without the sweeper, 60 frames would carry it to -40.
  for (int i = 0; i < 60 && rock->ActiveSelf(); ++i) Frames(1);
  EXPECT_FALSE(rock->ActiveSelf());
  EXPECT_GT(rock->transform.Position().y, -16.5f);  // stopped on reaching the sweeper, not later
}

TEST_F(DestroyOnContactTest, HeadColliderReturnsItsAnimalOnceWhileItStaysInContact) {
  FakePool* pool = MakePool();
  Entity* animal = pool->Own(Make("Animal", "Untagged"));
  animal->transform.SetPosition({0, -15, 0});
  animal->AddComponent<KinematicBody>();
  // The tag and collider are on the child, while the pool membership is on the parent, so the
  // expected record names Animal.
  Entity* head = Make("Head", "BorvakHed", animal);
  head->AddComponent<BoxCollider>();
  Frames(6);
  EXPECT_THAT(pool->calls, ElementsAre("TakeBack:Animal"));
}

TEST_F(DestroyOnContactTest, EveryNewContactIsCleanedUpAgain) {
  FakePool* pool = MakePool();
  Entity* rock = pool->Own(WithBox(Make("Rock", "Rock"), {0, 0, 0}));
  Frames(3);
  EXPECT_THAT(pool->calls, IsEmpty());

  // A pooled rock comes back the same way.
  for (int round = 0; round < 2; ++round) {
    rock->transform.SetPosition({0, -15, 0});
    Frames(3);
    // The rock is moved clear while still inactive. Reactivated on the sweeper, it would not start
    // the round away from contact.
    rock->transform.SetPosition({0, 0, 0});
    rock->SetActive(true);  // handed out again
    Frames(3);
  }
  EXPECT_THAT(pool->calls, ElementsAre("TakeBack:Rock", "TakeBack:Rock"));
}

}  // namespace
}  // namespace borvak::core_test
