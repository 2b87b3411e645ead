#include "world_fixture.h"

#include <array>
#include <utility>
#include <vector>

namespace borvak::testing {
namespace {

using ::testing::ElementsAre;

// Runs one routine and writes where it got to into the log with the frame number.
class Runner : public Component {
 public:
  static std::string At(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }
  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    Log().push_back(At("scaled"));
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    Log().push_back(At("real"));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      Log().push_back(At("frame"));
    }
  }
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextStep{};
      Log().push_back(At("step"));
    }
  }
  Routine End() {
    co_await EndOfFrame{};
    Log().push_back(At("end"));
  }
  Routine Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Log().push_back(At("until"));
  }
  Routine Inner() {
    Log().push_back(At("inner-start"));
    co_await NextFrame{};
    Log().push_back(At("inner-end"));
  }
  Routine Outer() {
    co_await Inner();
    Log().push_back(At("outer"));
  }
  // Takes the guard only when it is free; the wait and the take are one step.
  Routine Guarded(bool* guard, std::string name) {
    co_await WaitUntil{[guard] { return !*guard; }};
    *guard = true;
    Log().push_back(At(name + "-in"));
    co_await NextFrame{};
    Log().push_back(At(name + "-out"));
    *guard = false;
  }
  bool logSteps = false;
  void OnStep() override {
    if (logSteps) Log().push_back(At("hook-step"));
  }
};

class Routines : public WorldTest {
 protected:
  Runner* MakeRunner() { return W().CreateEntity("runner")->AddComponent<Runner>(); }
};

TEST_F(Routines, ScaledSecondsStandStillWhileTimeScaleIsZero) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Scaled(0.05f));
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_TRUE(Only("scaled").empty());
  Time::SetTimeScale(1);
  Frames(3);  // 0.05 s is three frames at 60 per second
  EXPECT_THAT(Only("scaled"), ElementsAre("scaled@13"));
}

TEST_F(Routines, RealSecondsRunWhilePaused) {
  Runner* r = MakeRunner();
  Time::SetTimeScale(0);
  r->StartRoutine(r->Real(0.05f));
  Frames(3);
  EXPECT_THAT(Only("real"), ElementsAre("real@3"));
}

TEST_F(Routines, NextFrameResumesOncePerFrameAfterFrameHooks) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Frames(2));
  Frames(3);
  EXPECT_THAT(Only("frame"), ElementsAre("frame@1", "frame@2"));
}

TEST_F(Routines, NextStepResumesAfterEachStepAndNotWithoutOne) {
  Time::SetStepLength(1.0f / 60);
  Runner* r = MakeRunner();
  r->logSteps = true;
  Frames(1);
  Log().clear();
  r->StartRoutine(r->Steps(2));
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_TRUE(Only("step").empty());
  Time::SetTimeScale(1);
  Frames(2);
  EXPECT_THAT(Log(), ElementsAre("hook-step@4", "step@4", "hook-step@5", "step@5"));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
  struct Starter : Component {
    Runner* r;
    void OnFrame() override {
      if (Time::FrameCount() == 2) r->StartRoutine(r->End());
    }
  };
  Runner* r = MakeRunner();
  r->GetEntity()->AddComponent<Starter>()->r = r;
  Frames(3);
  EXPECT_THAT(Only("end"), ElementsAre("end@2"));
}

TEST_F(Routines, UntilIsTestedOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
  Runner* r = MakeRunner();
  bool flag = true;
  r->StartRoutine(r->Until(&flag));
  EXPECT_THAT(Only("until"), ElementsAre("until@0"));
  flag = false;
  r->StartRoutine(r->Until(&flag));
  Frames(2);
  flag = true;
  Frames(1);
  EXPECT_THAT(Only("until"), ElementsAre("until@0", "until@3"));
}

TEST_F(Routines, AwaitedRoutineRunsToItsEndInsideTheCaller) {
  Runner* r = MakeRunner();
  r->StartRoutine(r->Outer());
  Frames(2);
  EXPECT_THAT(Log(), ElementsAre("inner-start@0", "inner-end@1", "outer@1"));
}

TEST_F(Routines, WaitUntilThenTakeIsAtomicAgainstOtherRoutines) {
  Runner* r = MakeRunner();
  bool guard = false;
  r->StartRoutine(r->Guarded(&guard, "a"));
  r->StartRoutine(r->Guarded(&guard, "b"));
  Frames(3);
  EXPECT_THAT(Log(), ElementsAre("a-in@0", "a-out@1", "b-in@1", "b-out@2"));
}

TEST_F(Routines, StopByHandleAndOnDisableOrDestroy) {
  Runner* r = MakeRunner();
  RoutineHandle h = r->StartRoutine(r->Frames(5));
  EXPECT_TRUE(W().Routines().IsRunning(h));
  r->StopRoutine(h);
  EXPECT_FALSE(W().Routines().IsRunning(h));
  r->StartRoutine(r->Frames(5));
  Frames(1);
  r->SetEnabled(false);
  Frames(2);
  EXPECT_THAT(Only("frame"), ElementsAre("frame@1"));
  EXPECT_EQ(W().Routines().Count(), 0u);
  // A disabled component starts nothing.
  EXPECT_FALSE(r->StartRoutine(r->Frames(1)));
  r->SetEnabled(true);
  r->StartRoutine(r->Frames(5));
  r->GetEntity()->SetActive(false);
  EXPECT_EQ(W().Routines().Count(), 0u);
  r->GetEntity()->SetActive(true);
  r->StartRoutine(r->Frames(5));
  Entity::Destroy(r->GetEntity());
  Frames(1);
  EXPECT_EQ(W().Routines().Count(), 0u);
}

TEST_F(Routines, RoutineThatDisablesItsOwnerEndsThere) {
  struct SelfStop : Component {
    Routine Go() {
      co_await NextFrame{};
      SetEnabled(false);
      Log().push_back("after");  // a routine finishes its current run even when it stops itself
      co_await NextFrame{};
      Log().push_back("never");
    }
  };
  auto* s = W().CreateEntity("s")->AddComponent<SelfStop>();
  s->StartRoutine(s->Go());
  Frames(3);
  EXPECT_THAT(Log(), ElementsAre("after"));
  EXPECT_EQ(W().Routines().Count(), 0u);
}

// Frames of ended routines are handed to new ones; a frame must never be shared by two live routines nor
// keep anything of its last owner. Routines of several frame sizes, nested ones among them, live side by
// side through rounds of stopping and starting, and each checks its own locals after every wait.
TEST_F(Routines, RecycledFramesKeepEveryRoutinesLocalsItsOwn) {
  struct Keeper : Component {
    int broken = 0;
    int finished = 0;
    Routine Small(int id, int frames) {
      const int mine = id * 7 + 1;
      for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        if (mine != id * 7 + 1) ++broken;
      }
      ++finished;
    }
    Routine Big(int id, int frames) {
      std::array<int, 600> mine{};  // a frame bigger than any the game has
      std::array<int, 40> alsoMine{};
      for (std::size_t k = 0; k < mine.size(); ++k) mine[k] = id + static_cast<int>(k);
      for (std::size_t k = 0; k < alsoMine.size(); ++k) alsoMine[k] = -id;
      for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        for (std::size_t k = 0; k < mine.size(); ++k) broken += mine[k] != id + static_cast<int>(k);
        for (int v : alsoMine) broken += v != -id;
      }
      ++finished;
    }
    Routine Medium(int id, int frames) {
      std::array<int, 40> mine{};
      mine.fill(id);
      co_await Small(id + 1000, frames);
      for (int v : mine) broken += v != id;
      ++finished;
    }
  };
  auto* k = W().CreateEntity("keeper")->AddComponent<Keeper>();
  int expected = 0;  // finishes still to come: one per routine, two for one that awaits another
  std::vector<std::pair<RoutineHandle, int>> live;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 12; ++i) {
      const int id = round * 100 + i;
      const int frames = 1 + (i % 4);
      switch (i % 3) {
        case 0: live.emplace_back(k->StartRoutine(k->Small(id, frames)), 1); break;
        case 1: live.emplace_back(k->StartRoutine(k->Big(id, frames)), 1); break;
        default: live.emplace_back(k->StartRoutine(k->Medium(id, frames)), 2); break;
      }
      expected += live.back().second;
    }
    // Stop every third one still going, so frames come back out of order.
    for (std::size_t h = 0; h < live.size(); h += 3) {
      if (!W().Routines().IsRunning(live[h].first)) continue;
      k->StopRoutine(live[h].first);
      expected -= live[h].second;
    }
    Frames(2);
  }
  Frames(5);
  EXPECT_EQ(k->broken, 0);
  EXPECT_EQ(k->finished, expected);
  EXPECT_EQ(W().Routines().Count(), 0u);

  // A routine that ends at once, started again and again, runs every time.
  struct Quick : Component {
    int runs = 0;
    Routine Once() {
      ++runs;
      co_return;
    }
  };
  auto* q = k->GetEntity()->AddComponent<Quick>();
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(q->StartRoutine(q->Once()));
  EXPECT_EQ(q->runs, 50);
}

}  // namespace
}  // namespace borvak::testing
