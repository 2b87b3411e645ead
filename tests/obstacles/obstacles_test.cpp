/*
 * Tests the moving obstacles one at a time, without a generator or a player: each test builds an
 * entity, adds the obstacle and lets a frame run before setting it off. Positions after simulated
 * time show the movement, and the entity's active flag shows when an obstacle has given itself up
 * for reuse.
 */
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "obstacles/borvak.h"
#include "obstacles/falling_rock.h"
#include "obstacles/rock.h"
#include "obstacles/splatter.h"

namespace borvak::level_test {
namespace {

class ObstaclesTest : public LevelTest {};

TEST_F(ObstaclesTest, ChargeSpeedComesFromTheRunTimeAndEndsAtTheDestination) {
  struct Case {
    float timeToDest, speed;
  } cases[] = {{2.0f, 18.75f}, {1.0f, 37.5f}};
  // In both rows speed times time is 37.5 units, which leads from 35 to -2.5. The run time covers
  // that stretch only; the charge goes on to its end at -17.
  for (const Case& c : cases) {
    Entity* e = Make("Borvak", "Borvak");
    e->transform.SetPosition({0, 35, 0});
    auto* b = e->AddComponent<Borvak>();
    Frames(1);
    b->Charge(c.timeToDest);
    Frames(1);
    EXPECT_FLOAT_EQ(b->speed, c.speed);
    EXPECT_FLOAT_EQ(b->end.y, -17);
    Entity::Destroy(e);
    Frames(1);
  }
  Entity* e = Make("Borvak", "Borvak");
  e->transform.SetPosition({1.75f, 35, 0});
  auto* b = e->AddComponent<Borvak>();
  Frames(1);
  b->indicated = true;
  b->Charge(2.0f);
  EXPECT_FALSE(b->indicated);
  // The way from 35 to -17 is 52 units, about 2.77 s at 18.75 a second, so 2.7 s falls just short
  // and 2.9 s is enough.
  Seconds(2.7);
  EXPECT_GT(e->transform.Position().y, -17);
  Seconds(0.2);
  EXPECT_EQ(e->transform.Position().XY(), Vec2(1.75f, -17));
  Seconds(1);
  EXPECT_EQ(e->transform.Position().y, -17);  // it stays until swept
}

TEST_F(ObstaclesTest, DisablingAnAnimalStopsItsCharge) {
  Entity* e = Make("Borvak", "Borvak");
  e->transform.SetPosition({0, 35, 0});
  auto* b = e->AddComponent<Borvak>();
  Frames(1);
  b->Charge(1.0f);
  Seconds(0.5);
  e->SetActive(false);
  e->SetActive(true);
  const float y = e->transform.Position().y;
  Seconds(0.5);
  EXPECT_EQ(e->transform.Position().y, y);
}

TEST_F(ObstaclesTest, FallingRocksFallAndStopWhenTheyHitThePlayer) {
  Entity* e = Make("Falling", "Falling");
  e->transform.SetPosition({0, 10, 0});
  auto* f = e->AddComponent<FallingRock>();
  EXPECT_EQ(f->Speed(), 6.5f);  // its default, on creation
  f->SetSpeed(5);
  Frames(1);
  Seconds(1);
  // At 5 units a second the rock drops from 10 to 5; the tolerance of 0.25 is worth 0.05 s of fall
  // and covers the extra frame.
  EXPECT_NEAR(e->transform.Position().y, 5, 0.25f);
  f->PlayerHit();
  const float y = e->transform.Position().y;
  Seconds(0.5);
  EXPECT_EQ(e->transform.Position().y, y);
  EXPECT_TRUE(e->ActiveSelf());  // only the end of the explosion hands it back
  f->ExplosionComplete();
  EXPECT_FALSE(e->ActiveSelf());
}

TEST_F(ObstaclesTest, ASplatterThatSplattedCannotHitAgainUntilReused) {
  Entity* e = Make("Splatter", "Splatter");
  auto* coll = e->AddComponent<BoxCollider>();
  auto* s = e->AddComponent<Splatter>();
  Frames(1);
  s->SplattedOnPlayer();
  EXPECT_FALSE(coll->Enabled());
  s->SplatDone();
  EXPECT_FALSE(e->ActiveSelf());
  // Activation alone must bring the collider back, or a reused splatter could never hit anything.
  e->SetActive(true);
  EXPECT_TRUE(coll->Enabled());
}

}  // namespace
}  // namespace borvak::level_test
