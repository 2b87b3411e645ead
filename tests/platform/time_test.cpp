#include "world_fixture.h"

namespace borvak::testing {
namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  void OnStep() override { ++steps; }
};

class Clocks : public WorldTest {
 protected:
  StepCounter* Counter() { return W().CreateEntity("c")->AddComponent<StepCounter>(); }
};

TEST_F(Clocks, StepsFollowScaledTime) {
  struct Case {
    float scale, step;
    int frames, expectedSteps;
  };
  const Case cases[] = {
      {1, 0.02f, 60, 50},           // 50 steps per second at 60 frames per second
      {1, 0.013333f, 60, 75},       // the levels' step
      {0, 0.02f, 60, 0},            // paused: no step at all
      {0.25f, 0.005f, 60, 50},      // slowed with a shortened step: as many steps per real second
      {1, 1.0f / 1200, 60, 8 * 60},  // at most eight steps in a frame
  };
  for (const Case& c : cases) {
    World::Reset();
    StepCounter* counter = Counter();
    Time::SetTimeScale(c.scale);
    Time::SetStepLength(c.step);
    Frames(c.frames);
    EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "scale " << c.scale << " step " << c.step;
  }
}

TEST_F(Clocks, ScaledAndRealTimeAdvanceTogether) {
  Time::SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(Time::RealTime(), 1.0, 1e-6);
  EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
  EXPECT_NEAR(Time::DeltaTime(), 0.5f / 60, 1e-7);
  EXPECT_EQ(Time::FrameCount(), 60u);
}

TEST_F(Clocks, AStepOfZeroOrLessIsRefused) {
  Time::SetStepLength(0.01f);
  EXPECT_FALSE(Time::SetStepLength(0));
  EXPECT_FALSE(Time::SetStepLength(-1));
  EXPECT_FLOAT_EQ(Time::StepLength(), 0.01f);
  StepCounter* counter = Counter();
  Frames(6);  // the loop must end
  EXPECT_GT(counter->steps, 0);
}

}  // namespace
}  // namespace borvak::testing
