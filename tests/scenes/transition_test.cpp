#include "scenes/transition.h"

#include <gtest/gtest.h>

#include "../level/level_fixture.h"

namespace borvak::level_test {
namespace {

class TransitionTest : public LevelTest {
 protected:
  Transition* MakeFade(float speed, bool to) {
    Entity* e = Make("Fade");
    e->SetActive(false);  // fields first, then the creation hook
    auto* t = e->AddComponent<Transition>();
    t->speed = speed;
    t->transitionTo = to;
    e->SetActive(true);
    t->transitionComplete.Subscribe([this] { ++notified; });
    return t;
  }
  int notified = 0;
};

// Runs the fade a frame at a time; returns the frame (from 1) in which it reported completion.
int FramesToFinish(Transition& t, float dt) {
  for (int f = 1; f <= 100; ++f) {
    t.Advance(dt);
    if (t.IsFinished()) return f;
  }
  return -1;
}

TEST_F(TransitionTest, CompletesInTheFrameThatPassesTheEndAndNotifiesOnce) {
  struct Case {
    float speed;
    bool to;
    float dt;
    int frame;
  } cases[] = {
      {1.0f, true, 0.25f, 5},   // lands exactly on 1 in frame 4: completion waits a frame
      {1.0f, true, 0.3f, 4},    // passes 1 in frame 4
      {1.0f, false, 0.25f, 5},  // fading out ends below 0 the same way
      {0.5f, true, 0.3f, 7},
  };
  for (const Case& c : cases) {
    notified = 0;
    Transition* t = MakeFade(c.speed, c.to);
    EXPECT_FLOAT_EQ(t->Alpha(), c.to ? 0.0f : 1.0f);
    t->Advance(1);  // idle: nothing moves
    EXPECT_FLOAT_EQ(t->Alpha(), c.to ? 0.0f : 1.0f);
    t->StartTransition();
    EXPECT_EQ(FramesToFinish(*t, c.dt), c.frame) << c.speed << " " << c.to << " " << c.dt;
    EXPECT_FLOAT_EQ(t->Alpha(), c.to ? 1.0f : 0.0f);
    t->Advance(c.dt);
    EXPECT_TRUE(t->IsFinished());
    EXPECT_TRUE(t->IsTransitioning());  // stays drawn at its end value
    EXPECT_EQ(notified, 1);
  }
}

TEST_F(TransitionTest, RestartingAFinishedFadeRunsAndNotifiesAgain) {
  Transition* t = MakeFade(1, true);
  t->StartTransition();
  FramesToFinish(*t, 0.5f);
  t->StartTransition();
  EXPECT_FALSE(t->IsFinished());
  EXPECT_FLOAT_EQ(t->Alpha(), 0);
  EXPECT_EQ(FramesToFinish(*t, 0.5f), 3);
  EXPECT_EQ(notified, 2);
  t->DisableTransition();
  EXPECT_FALSE(t->IsTransitioning());
}

TEST_F(TransitionTest, StartsOnCreationWhenToldToAndAdvancesOnceAFrame) {
  Entity* e = Make("Fade");
  e->SetActive(false);
  auto* t = e->AddComponent<Transition>();
  t->immediately = true;
  t->speed = 1;
  e->SetActive(true);
  EXPECT_TRUE(t->IsTransitioning());
  Seconds(0.5);
  EXPECT_NEAR(t->Alpha(), 0.5f, 1e-4f);
  EXPECT_FALSE(t->IsFinished());
}

}  // namespace
}  // namespace borvak::level_test
