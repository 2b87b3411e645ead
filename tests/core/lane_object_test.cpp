/*
 * Checks the lane layouts, the search for the nearest lane and the placing of objects in lanes.
 * The layout is static state shared by all lane objects, so a test that selects one affects every
 * later call until the fixture puts five lanes back. Objects are placed by index, and that index
 * is resolved against the layout in force at the moment of the call. Unsupported counts and
 * indices are expected to leave everything as it was.
 */
#include "core/lane_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"
#include "platform/physics.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The base has a protected constructor; every real lane object is a subclass.
class Runner : public LaneObject {};

class LaneObjectTest : public CoreTest {};

// Selects a layout by a small code: 3, 5, 7, or -3 for the wide three-lane one.
void Select(int layout) {
  // Three lanes have to be selected first for -3, because the wide layout applies only on top of a
  // three-lane one.
  LaneObject::SetNumberOfLanes(layout < 0 ? -layout : layout);
  if (layout < 0) LaneObject::SetWideLaneLayout();
}

TEST_F(LaneObjectTest, StartsWithTheFiveLaneLayout) {
  // The fixture reselected five lanes, so check the values, not just the count.
  EXPECT_EQ(LaneObject::laneCount(), 5);
  EXPECT_THAT(LaneObject::lanes(), ElementsAre(-3.5f, -1.75f, 0.0f, 1.75f, 3.5f));
}

TEST_F(LaneObjectTest, SetNumberOfLanesSelectsTheMatchingLayout) {
  struct Case {
    int from;
    int lanes;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {7, 3, {-3.0f, 0.0f, 3.0f}},
      {-3, 3, {-3.0f, 0.0f, 3.0f}},  // leaves the wide layout for the standard one
      {3, 5, {-3.5f, -1.75f, 0.0f, 1.75f, 3.5f}},
      {3, 7, {-6.0f, -4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.lanes);
    // Starting from a different layout makes sure the call under test really has to change
    // something.
    Select(c.from);
    LaneObject::SetNumberOfLanes(c.lanes);
    EXPECT_EQ(LaneObject::laneCount(), c.lanes);
    EXPECT_THAT(LaneObject::lanes(), ElementsAreArray(c.expected));
  }
}

TEST_F(LaneObjectTest, SetNumberOfLanesIgnoresUnsupportedCounts) {
  // Neither starting layout is the default of five lanes, so a bad count that fell back to the
  // default would show up.
  for (int layout : {-3, 7}) {
    for (int bad : {-5, 0, 1, 2, 4, 6, 8}) {
      SCOPED_TRACE(::testing::Message() << "layout " << layout << ", asked for " << bad);
      Select(layout);
      // A copy, so that it keeps the old values even if the shared layout changes.
      const std::vector<float> before = LaneObject::lanes();
      const int countBefore = LaneObject::laneCount();
      LaneObject::SetNumberOfLanes(bad);
      EXPECT_EQ(LaneObject::laneCount(), countBefore);
      EXPECT_EQ(LaneObject::lanes(), before);
    }
  }
}

TEST_F(LaneObjectTest, WideLayoutAppliesOnlyToThreeLanes) {
  LaneObject::SetNumberOfLanes(3);
  LaneObject::SetWideLaneLayout();
  EXPECT_EQ(LaneObject::laneCount(), 3);
  EXPECT_THAT(LaneObject::lanes(), ElementsAre(-4.5f, 0.0f, 4.5f));
  // Choosing the wide layout must leave the standard one untouched, or a later switch to three
  // lanes would bring back the wide positions.
  EXPECT_THAT(LaneObject::STANDARD_THREE_LANE, ElementsAre(-3.0f, 0.0f, 3.0f));

  for (int n : {5, 7}) {
    LaneObject::SetNumberOfLanes(n);
    const std::vector<float> before = LaneObject::lanes();
    LaneObject::SetWideLaneLayout();
    EXPECT_EQ(LaneObject::laneCount(), n);
    EXPECT_EQ(LaneObject::lanes(), before);
  }
}

TEST_F(LaneObjectTest, NearestLanePrefersTheLowerIndexAndGivesUpBeyondOneSpan) {
  struct Case {
    int layout;
    float x;
    int expected;
  };
  // The span is the distance from the first lane to the last: 7 for five lanes. A position a whole
  // span from the nearest lane gives -1, so 3.5 + 7 = 10.5 fails, while 10.49 is 6.99 away and
  // still gives lane 4. On a tie the lower index wins: 2.25 lies midway between 0 and 4.5 in the
  // wide layout and gives lane 1.
  const Case cases[] = {
      {5, 0.875f, 2},    // halfway between lanes 2 and 3
      {5, -0.875f, 1},   // halfway between lanes 1 and 2
      {5, 10.5f, -1},    // exactly one span (7) from the last lane
      {5, 10.49f, 4},
      {5, -10.5f, -1},
      {5, -3.6f, 0},
      {5, 3.5f, 4},
      {5, 1.0f, 3},
      {3, 1.5f, 1},      // halfway between lanes 1 and 2
      {3, 9.0f, -1},     // span 6
      {-3, 2.25f, 1},
      {-3, 4.0f, 2},
      {-3, -13.5f, -1},  // span 9
      {7, 1.0f, 3},
      {7, -5.0f, 0},     // halfway between lanes 0 and 1
      {7, 17.9f, 6},
      {7, 18.0f, -1},    // span 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layout " << c.layout << ", x " << c.x);
    Select(c.layout);
    EXPECT_EQ(LaneObject::GetNearestLane(c.x), c.expected);
  }
}

TEST_F(LaneObjectTest, CachesTransformAndBodyOnCreation) {
  Entity* withBody = Make("WithBody");
  // The body is added before the runner, because the runner looks for it when it is created.
  // Without one, rb stays null.
  auto* body = withBody->AddComponent<KinematicBody>();
  auto* a = withBody->AddComponent<Runner>();
  EXPECT_EQ(a->tr, &withBody->transform);
  EXPECT_EQ(a->rb.Get(), body);

  Entity* bare = Make("Bare");
  auto* b = bare->AddComponent<Runner>();
  EXPECT_EQ(b->tr, &bare->transform);
  EXPECT_EQ(b->rb.Get(), nullptr);
  EXPECT_EQ(b->GetCurrentLane(), -1);
}

TEST_F(LaneObjectTest, PlaceInLaneMovesToTheLaneCentreInWorldSpace) {
  Entity* parent = Make("Parent");
  parent->transform.SetPosition({1, 2, 3});
  Entity* e = Make("Runner", "", parent);
  // Under the parent at (1, 2, 3) this gives the world position (1, 7, 10). Placing sets the world
  // x to 1.75, keeps y and sets z to 0; written as a local x, 1.75 would end up at 2.75.
  e->transform.SetLocalPosition({0, 5, 7});
  auto* r = e->AddComponent<Runner>();

  r->PlaceInLane(3);
  EXPECT_EQ(r->GetCurrentLane(), 3);
  const Vec3 p = e->transform.Position();
  EXPECT_FLOAT_EQ(p.x, 1.75f);
  EXPECT_FLOAT_EQ(p.y, 7.0f);  // the world y it had
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(LaneObjectTest, PlaceInLaneFollowsTheCurrentLayout) {
  auto* r = Make("Runner")->AddComponent<Runner>();
  LaneObject::SetNumberOfLanes(7);
  // Index 6 exists only with seven lanes, so this succeeds only if the new layout is used.
  r->PlaceInLane(6);
  EXPECT_EQ(r->GetCurrentLane(), 6);
  EXPECT_FLOAT_EQ(r->GetEntity()->transform.Position().x, 6.0f);

  LaneObject::SetNumberOfLanes(3);
  LaneObject::SetWideLaneLayout();
  r->PlaceInLane(0);
  EXPECT_FLOAT_EQ(r->GetEntity()->transform.Position().x, -4.5f);
}

TEST_F(LaneObjectTest, PlaceInLaneOutsideTheLayoutChangesNothing) {
  for (bool placedFirst : {false, true}) {
    for (int bad : {-1, 5, 99, -100}) {
      SCOPED_TRACE(::testing::Message() << "placed first " << placedFirst << ", lane " << bad);
      Entity* e = Make("Runner");
      // An x of 0.3 is no lane centre, so even a snap to the nearest lane would be noticed.
      e->transform.SetPosition({0.3f, -2, 4});
      auto* r = e->AddComponent<Runner>();
      // Covers both kinds of earlier state: a rejected index must leave an unplaced runner at -1
      // and a placed one in lane 1.
      if (placedFirst) r->PlaceInLane(1);
      const int laneBefore = r->GetCurrentLane();
      const Vec3 before = e->transform.Position();

      r->PlaceInLane(bad);
      EXPECT_EQ(r->GetCurrentLane(), laneBefore);
      const Vec3 after = e->transform.Position();
      EXPECT_EQ(after.x, before.x);
      EXPECT_EQ(after.y, before.y);
      EXPECT_EQ(after.z, before.z);
    }
  }
  // Lane 3 is valid with five lanes but not with three.
  auto* r = Make("Runner")->AddComponent<Runner>();
  LaneObject::SetNumberOfLanes(3);
  r->PlaceInLane(3);
  EXPECT_EQ(r->GetCurrentLane(), -1);
}

}  // namespace
}  // namespace borvak::core_test
