/*
 * Puts objects at heights around a threshold, runs physics steps and checks whether DestroyAt
 * removes them, deactivates them or leaves them alone. DestroyAt is configured after it is added
 * and before the first step, so its settings are in place when it first looks. One test adds a
 * MovingObject to the same entity, which ties the result to the order of moving and checking
 * within a step.
 */
#include "core/destroy_at.h"

#include <gtest/gtest.h>

#include "core/moving_object.h"
#include "core_fixture.h"
#include "platform/object.h"

namespace borvak::core_test {
namespace {

class DestroyAtTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Time::SetStepLength(FRAME);
  }
};

TEST_F(DestroyAtTest, ActsOnlyStrictlyPastTheThreshold) {
  struct Case {
    DestroyBorder direction;
    float threshold;
    float y;
    bool acts;
  };
  const Case cases[] = {
      {DestroyBorder::BELOW, -12, -12, false},     {DestroyBorder::BELOW, -12, -12.01f, true},
      {DestroyBorder::BELOW, -12, 50, false},      {DestroyBorder::ABOVE, 10, 10, false},
      {DestroyBorder::ABOVE, 10, 10.01f, true},    {DestroyBorder::ABOVE, 10, -50, false},
      {DestroyBorder::ABOVE, -3, 0, true},         {DestroyBorder::BELOW, 3, 0, true},
  };
  for (DestroyType type : {DestroyType::DESTROY, DestroyType::SET_INACTIVE}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type) << ", direction "
                                        << static_cast<int>(c.direction) << ", threshold " << c.threshold
                                        << ", y " << c.y);
      Entity* e = Make("Thing");
      e->transform.SetPosition({0, c.y, 0});
      auto* d = e->AddComponent<DestroyAt>();
      d->destroyDirection = c.direction;
      d->destroyType = type;
      d->destroyY = c.threshold;
      // The Ref turns null once the entity is destroyed, so it can be tested where the raw pointer
      // e would dangle.
      Ref<Entity> ref = e;
      Step();
      // The extra frame leaves room for a destruction that completes only after the step that
      // asked for it.
      Frames(1);

      const bool gone = !ref;
      const bool hidden = ref && !ref->ActiveSelf();
      EXPECT_EQ(gone, c.acts && type == DestroyType::DESTROY);
      EXPECT_EQ(hidden, c.acts && type == DestroyType::SET_INACTIVE);
    }
  }
}

TEST_F(DestroyAtTest, ActsOnTheFirstStepPastTheThresholdWhileMoving) {
  // 0.1 a step: -11.85 and -11.95 stay, -12.05 goes.
  Entity* e = Make("Rock");
  e->transform.SetPosition({0, -11.75f, 0});
  auto* m = e->AddComponent<MovingObject>();
  m->speed = 0.1f / FRAME;
  auto* d = e->AddComponent<DestroyAt>();
  d->destroyY = -12;
  d->destroyType = DestroyType::SET_INACTIVE;

  float lastActiveY = 0;
  int steps = 0;
  while (e->ActiveSelf() && steps < 20) {
    // Read before each step, so at the end it holds the height before the deactivating step:
    // -11.75, -11.85, then -11.95. The limit of 20 ends the loop if nothing happens.
    lastActiveY = e->transform.Position().y;
    const auto before = Time::StepCount();
    Step();
    steps += static_cast<int>(Time::StepCount() - before);
  }
  EXPECT_FALSE(e->ActiveSelf());
  // Three steps also show that the height is checked after the move of the same step; checking
  // before it would take a fourth.
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(lastActiveY, -11.95f, 1e-4f);
  EXPECT_LT(e->transform.Position().y, -12.0f);
}

TEST_F(DestroyAtTest, UsesTheWorldPositionOfAChild) {
  Entity* parent = Make("Parent");
  parent->transform.SetPosition({0, -20, 0});
  Entity* child = Make("Child", "", parent);
  // The child sits at its parent's origin, so its local y of 0 is above -12 and its world y of -20
  // is below.
  auto* d = child->AddComponent<DestroyAt>();
  d->destroyY = -12;
  d->destroyType = DestroyType::SET_INACTIVE;
  Step();
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(parent->ActiveSelf());
}

}  // namespace
}  // namespace borvak::core_test
