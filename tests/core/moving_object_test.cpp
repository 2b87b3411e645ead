/*
 * Checks how far and in which direction moving objects travel per physics step, and what holds
 * them still. Expected distances come from the number of steps actually run, speed and step
 * length. Movement can be stopped by the object's own active flag or by the state of the current
 * level controller, and in both cases PositionChanged is still reported.
 */
#include "core/moving_object.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace borvak::core_test {
namespace {

// Counts position reports, so that a test can tell an object held still from one whose steps did
// not run. Despite the name of its base, it moves by speed and moveDown.
class Counting : public StationaryObject {
 public:
  int changes = 0;
  void PositionChanged() override { ++changes; }
};

class MovingObjectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Time::SetStepLength(FRAME);  // one physics step a frame
  }
  Counting* MakeMover(float y = 0) {
    Entity* e = Make("Mover");
    // The x of 2 is there to reveal sideways drift.
    e->transform.SetPosition({2, y, 0});
    return e->AddComponent<Counting>();
  }
};

TEST_F(MovingObjectTest, MovesBySpeedTimesStepLengthEachStep) {
  struct Case {
    bool moveDown;
    float speed;
  };
  for (const Case c : {Case{true, 3}, Case{false, 3}, Case{true, 7.5f}}) {
    SCOPED_TRACE(::testing::Message() << "down " << c.moveDown << ", speed " << c.speed);
    // Drops the mover of the previous case; the step length is then set again for the new world.
    World::Reset();
    Time::SetStepLength(FRAME);
    Counting* m = MakeMover(1);
    m->moveDown = c.moveDown;
    m->speed = c.speed;
    const auto steps0 = Time::StepCount();
    Frames(30);
    const auto steps = static_cast<float>(Time::StepCount() - steps0);
    ASSERT_GT(steps, 0);
    const float sign = c.moveDown ? -1.0f : 1.0f;
    const Vec3 p = m->GetEntity()->transform.Position();
    // At speed 3 a step moves 3 / 60 = 0.05, so 30 steps downwards lead from 1 to -0.5.
    EXPECT_NEAR(p.y, 1 + sign * c.speed * FRAME * steps, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(m->LastMove().x, 0);
    EXPECT_FLOAT_EQ(m->LastMove().y, sign * c.speed * FRAME);
  }
}

TEST_F(MovingObjectTest, StepShrinksWithTheStepLengthSoRealSpeedFollowsTheTimeScale) {
  Counting* m = MakeMover();
  Time::SetTimeScale(0.25f);
  // With both values quartered there is still about one step a frame, each moving 0.0125. Sixty of
  // them make 0.75 in a real second; the tolerance of 0.05 allows for four steps more or less.
  Time::SetStepLength(FRAME * 0.25f);
  RealSeconds(1.0);
  EXPECT_FLOAT_EQ(m->LastMove().y, -3 * FRAME * 0.25f);
  EXPECT_NEAR(m->GetEntity()->transform.Position().y, -3 * 0.25f, 3 * FRAME);
}

TEST_F(MovingObjectTest, TranslatesInWorldSpaceUnderARotatedParent) {
  Entity* parent = Make("Parent");
  // A move along the parent's turned axes would go sideways, so x staying near 0 shows that down
  // means down in the world.
  parent->transform.SetRotation(90);
  Entity* e = Make("Child", "", parent);
  auto* m = e->AddComponent<MovingObject>();
  Step();
  const Vec3 p = e->transform.Position();
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_LT(p.y, 0);
  EXPECT_FLOAT_EQ(p.y, m->LastMove().y);
}

TEST_F(MovingObjectTest, InactiveStandsStillButStillReportsEveryStep) {
  Counting* m = MakeMover(5);
  // This is the mover's own flag. The entity stays active, which is why the steps keep reaching
  // it.
  m->SetActive(false);
  const auto steps0 = Time::StepCount();
  Frames(10);
  EXPECT_EQ(m->changes, static_cast<int>(Time::StepCount() - steps0));
  EXPECT_GT(m->changes, 0);
  EXPECT_FLOAT_EQ(m->GetEntity()->transform.Position().y, 5);
  EXPECT_FLOAT_EQ(m->LastMove().y, 0);

  m->SetActive(true);
  Step();
  EXPECT_LT(m->GetEntity()->transform.Position().y, 5);
}

TEST_F(MovingObjectTest, LevelControllerHoldsItBetweenWavesAndDuringTheStartSequence) {
  struct Case {
    LevelState state;
    bool moves;
  };
  const Case cases[] = {{LevelState::GAMEPLAY, true},  {LevelState::TRAN_WAV, false}, {LevelState::RSD_ANIM, false},
                        {LevelState::GAMEOVER, true}, {LevelState::GAME_WIN, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state));
    World::Reset();
    Time::SetStepLength(FRAME);
    FakeLevel* level = MakeLevel();
    level->state = c.state;
    Counting* m = MakeMover(0);
    Frames(5);
    // Shows that steps ran, so an unchanged height below means the object was held.
    EXPECT_GT(m->changes, 0);
    if (c.moves) {
      EXPECT_LT(m->GetEntity()->transform.Position().y, 0);
    } else {
      EXPECT_FLOAT_EQ(m->GetEntity()->transform.Position().y, 0);
    }
  }
}

TEST_F(MovingObjectTest, MovesAgainOnceTheLevelControllerIsGone) {
  FakeLevel* level = MakeLevel();
  level->state = LevelState::TRAN_WAV;
  Counting* m = MakeMover(0);
  Frames(3);
  ASSERT_FLOAT_EQ(m->GetEntity()->transform.Position().y, 0);

  Entity::Destroy(level->GetEntity());
  Frames(1);
  ASSERT_EQ(LevelLink::Current(), nullptr);
  // Read after the frame that removed the controller, since the object may already have moved in
  // it.
  const float y = m->GetEntity()->transform.Position().y;
  Step();
  EXPECT_LT(m->GetEntity()->transform.Position().y, y);
}

}  // namespace
}  // namespace borvak::core_test
