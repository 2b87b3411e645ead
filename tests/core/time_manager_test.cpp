/*
 * Checks how TimeManager drives the global time scale and step length through timed, delayed and
 * open-ended slow-downs, pauses and their endings. The fixture builds one manager, records its
 * pause events and gives it a first frame; each test then triggers a change, lets real time pass
 * and compares both clocks. Real seconds are used because a dilation or pause can bring scaled
 * time to a stop. Time's values are global, so tests that loop over cases must bring the clocks
 * back to normal before the next case.
 */
#include "core/time_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core_fixture.h"
#include "platform/object.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TimeManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    tm = Make("TimeManager")->AddComponent<TimeManager>();
    // Keeps every event in order, repeats included, so a test can tell a second pause from a
    // single one.
    tm->pauseChange.Subscribe([this](bool paused) { pauses.push_back(paused); });
    // Uses up the manager's first frame, where resetTime takes effect, so that clocks a test sets
    // later are left alone.
    Frames(1);
  }
  static void ExpectClocks(float scale, float step) {
    EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
    EXPECT_FLOAT_EQ(Time::StepLength(), step);
  }

  TimeManager* tm = nullptr;
  std::vector<bool> pauses;
};

constexpr float STEP = 0.02f;  // the engine's default step length

TEST_F(TimeManagerTest, FirstManagerIsTheInstanceAndALaterOneRemovesItself) {
  EXPECT_EQ(TimeManager::instance(), tm);
  Entity* second = Make("Second");
  second->AddComponent<TimeManager>();
  // The Ref turns false once its entity is gone, so the check after the frame need not touch the
  // raw pointer. It watches the entity, which shows that the whole object goes and not just the
  // component.
  Ref<Entity> secondRef = second;
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TimeManager::instance(), tm);

  Entity::Destroy(tm->GetEntity());
  Frames(1);
  EXPECT_EQ(TimeManager::instance(), nullptr);
  // No frame runs before the check: a new manager must claim the free instance slot while it is
  // being added.
  auto* next = Make("Next")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::instance(), next);
}

TEST_F(TimeManagerTest, ResetTimeSetsTheClocksOnTheFirstFrameOnly) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "resetTime " << reset);
    // The fixture's manager has already had its first frame, so each pass starts over with a new
    // one and uses m, not tm.
    World::Reset();
    Time::SetTimeScale(0.3f);
    Time::SetStepLength(0.05f);
    auto* m = Make("TimeManager")->AddComponent<TimeManager>();
    m->resetTime = reset;
    ExpectClocks(0.3f, 0.05f);  // not yet: it waits for the first frame
    Frames(1);
    if (reset) {
      ExpectClocks(1.0f, 0.013333f);
    } else {
      ExpectClocks(0.3f, 0.05f);
    }
    // A value set after the first frame must survive further frames, which shows that the reset is
    // applied once and not on every frame.
    Time::SetTimeScale(0.6f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.6f);
  }
}

// A positive scale multiplies both clocks. Zero stops the time scale but still leaves a step of
// 0.02 * 0.25 = 0.005, and a negative scale stands for the default slow-down of 0.25 on both.
TEST_F(TimeManagerTest, TimedDilationScalesTheClocksForRealSeconds) {
  struct Case {
    float scale;
    float timeScale;
    float stepFactor;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 0.5f},
      {0.0f, 0.0f, 0.25f},   // scaled time stops; physics steps shrink to a quarter
      {-1.0f, 0.25f, 0.25f},
      {2.0f, 2.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
    // The settings are mode, duration, scale and offset, in that order.
    tm->closeCall = {DilationMode::TIMED, 0.5f, c.scale, 0};
    tm->CloseCallTimeDilation();
    ExpectClocks(c.timeScale, STEP * c.stepFactor);
    EXPECT_TRUE(tm->IsDilated());
    // The checks lie on both sides of the 0.5 s duration: at 0.4 s the dilation still holds, at
    // 0.6 s it has ended.
    RealSeconds(0.4);
    ExpectClocks(c.timeScale, STEP * c.stepFactor);
    RealSeconds(0.2);
    ExpectClocks(1, STEP);
    EXPECT_FALSE(tm->IsDilated());
  }
  // Even the case with scale 0 announces no pause; a stopped clock alone does not raise the event.
  EXPECT_THAT(pauses, IsEmpty());
}

TEST_F(TimeManagerTest, EachEventAppliesItsOwnSettings) {
  tm->closeCall = {DilationMode::TIMED, 0.5f, 0.5f, 0};
  tm->borvakHed = {DilationMode::TIMED, 0.5f, 0.4f, 0};
  tm->borvakBod = {DilationMode::TIMED, 0.5f, 0.3f, 0};
  struct Case {
    std::function<void(TimeManager&)> event;
    float scale;
  };
  const Case cases[] = {{[](TimeManager& t) { t.CloseCallTimeDilation(); }, 0.5f},
                        {[](TimeManager& t) { t.BorvakHedTimeDilation(); }, 0.4f},
                        {[](TimeManager& t) { t.BorvakBodTimeDilation(); }, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
    c.event(*tm);
    ExpectClocks(c.scale, STEP * c.scale);
    // Outlasts the 0.5 s duration, because the next event would be refused while this dilation is
    // in force.
    RealSeconds(0.6);
    ExpectClocks(1, STEP);
  }
}

TEST_F(TimeManagerTest, NoneModeChangesNothing) {
  // The other fields are filled in on purpose: read as TIMED they would show at once, and read as
  // OFFSET the slow-down would be running at the 0.3 s check.
  tm->closeCall = {DilationMode::NONE, 0.5f, 0.5f, 0.1f};
  tm->CloseCallTimeDilation();
  EXPECT_FALSE(tm->IsDilated());
  ExpectClocks(1, STEP);
  RealSeconds(0.3);
  ExpectClocks(1, STEP);
}

TEST_F(TimeManagerTest, DilationInForceIsNeitherExtendedNorChanged) {
  tm->borvakHed = {DilationMode::TIMED, 0.5f, 0.5f, 0};
  tm->closeCall = {DilationMode::TIMED, 1.0f, 0.1f, 0};
  tm->BorvakHedTimeDilation();
  RealSeconds(0.3);
  tm->CloseCallTimeDilation();
  tm->TimedTimeDilation(2.0f, 0.2f);
  tm->OffsetTimedTimeDilation(2.0f, 0.0f, 0.2f);
  tm->EnableTimeDilation(0.2f);
  ExpectClocks(0.5f, STEP * 0.5f);
  RealSeconds(0.3);  // the head hit's 0.5 s are over
  ExpectClocks(1, STEP);
  // A further second shows that none of the refused calls was kept back to start later.
  RealSeconds(1.0);
  ExpectClocks(1, STEP);

  tm->CloseCallTimeDilation();  // accepted again once the first has ended
  ExpectClocks(0.1f, STEP * 0.1f);
}

TEST_F(TimeManagerTest, OffsetDilationWaitsThenUsesTheDefaultSlowDown) {
  tm->borvakBod = {DilationMode::OFFSET, 0.3f, 0.5f, 0.1f};
  tm->BorvakBodTimeDilation();
  EXPECT_TRUE(tm->IsDilated());
  ExpectClocks(1, STEP);
  tm->TimedTimeDilation(1.0f, 0.5f);  // refused while the offset runs
  ExpectClocks(1, STEP);
  EXPECT_FALSE(tm->IsGamePaused());

  // The wait covers 0 to 0.1 s and the slow-down 0.1 to 0.4 s; the checks fall at 0.05, 0.15, 0.35
  // and 0.45 s, on both sides of each change.
  RealSeconds(0.05);
  ExpectClocks(1, STEP);
  RealSeconds(0.1);
  ExpectClocks(0.25f, STEP * 0.25f);  // the settings' own 0.5 does not apply in this mode
  RealSeconds(0.2);
  ExpectClocks(0.25f, STEP * 0.25f);
  RealSeconds(0.1);
  ExpectClocks(1, STEP);
  EXPECT_FALSE(tm->IsDilated());
}

TEST_F(TimeManagerTest, PauseStopsScaledTimeAndResumeBringsTheClocksBack) {
  Time::SetTimeScale(0.8f);
  Time::SetStepLength(0.015f);
  tm->PauseGame();
  ExpectClocks(0, 0.015f * 0.25f);
  EXPECT_TRUE(tm->IsGamePaused());
  RealSeconds(2.0);
  EXPECT_TRUE(tm->IsGamePaused());

  tm->PauseGame();  // a second pause must not cache the paused clocks
  tm->ResumeGame();
  ExpectClocks(0.8f, 0.015f);
  EXPECT_FALSE(tm->IsGamePaused());
  EXPECT_FALSE(tm->IsDilated());
  EXPECT_THAT(pauses, ElementsAre(true, true, false));

  tm->ResumeGame();  // without a pause: only the event
  ExpectClocks(0.8f, 0.015f);
  EXPECT_THAT(pauses, ElementsAre(true, true, false, false));
}

TEST_F(TimeManagerTest, IsGamePausedOnlyDuringAPause) {
  EXPECT_FALSE(tm->IsGamePaused());
  tm->TimedTimeDilation(0.5f, 0.25f);
  EXPECT_FALSE(tm->IsGamePaused());
  // Unlike a request for another dilation, a pause is accepted while a dilation is in force.
  tm->PauseGame();
  EXPECT_TRUE(tm->IsGamePaused());
  tm->ResumeGame();
  EXPECT_FALSE(tm->IsGamePaused());
  Time::SetTimeScale(0);  // stopped by someone else: not a pause of ours
  EXPECT_FALSE(tm->IsGamePaused());
}

TEST_F(TimeManagerTest, PauseDuringADilationCancelsIt) {
  tm->borvakHed = {DilationMode::TIMED, 0.5f, 0.5f, 0};
  tm->BorvakHedTimeDilation();
  RealSeconds(0.2);
  tm->PauseGame();
  // The expected step is 0.02 * 0.25 = 0.005; taken from the dilated step of 0.01 it would be
  // 0.0025.
  ExpectClocks(0, STEP * 0.25f);  // a quarter of the undilated step, not of the dilated one
  RealSeconds(10.0);
  EXPECT_TRUE(tm->IsGamePaused());  // the dilation's restore never fires
  tm->ResumeGame();
  ExpectClocks(1, STEP);
  // The manager must accept a new dilation after the cancelled one, and no leftover timer may end
  // it.
  tm->EnableTimeDilation(0.5f);
  RealSeconds(1.0);
  ExpectClocks(0.5f, STEP * 0.5f);
}

TEST_F(TimeManagerTest, PauseDuringTheOffsetWaitResumesToTheClocksFromBefore) {
  // An earlier dilation leaves other values cached; the pause must not bring those back.
  tm->TimedTimeDilation(0.1f, 0.5f);
  // Lets the 0.1 s dilation end before the clocks are set by hand, since its restore would
  // overwrite them.
  RealSeconds(0.2);
  Time::SetTimeScale(0.8f);
  Time::SetStepLength(0.015f);

  tm->OffsetTimedTimeDilation(0.3f, 0.2f, 0.5f);
  RealSeconds(0.1);
  tm->PauseGame();
  ExpectClocks(0, 0.015f * 0.25f);
  RealSeconds(1.0);
  EXPECT_TRUE(tm->IsGamePaused());  // the offset dilation was cancelled, not just delayed
  tm->ResumeGame();
  ExpectClocks(0.8f, 0.015f);
  RealSeconds(1.0);
  ExpectClocks(0.8f, 0.015f);
}

TEST_F(TimeManagerTest, EnabledDilationHoldsUntilDisabled) {
  tm->EnableTimeDilation(0.5f);
  RealSeconds(5.0);
  ExpectClocks(0.5f, STEP * 0.5f);
  tm->EnableTimeDilation(0.1f);
  ExpectClocks(0.5f, STEP * 0.5f);
  tm->DisableTimeDilation();
  ExpectClocks(1, STEP);

  Time::SetTimeScale(0.7f);
  tm->DisableTimeDilation();  // nothing in force: the old cache is not applied again
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
}

TEST_F(TimeManagerTest, DisablingEndsAPause) {
  tm->PauseGame();
  tm->DisableTimeDilation();
  ExpectClocks(1, STEP);
  EXPECT_FALSE(tm->IsGamePaused());
}

// A timer that outlived its dilation would restore the clocks in the middle of whatever came next.
// Both ways of ending early are tried, each followed first by a pause and then by an open-ended
// dilation, neither of which ends by itself.
TEST_F(TimeManagerTest, TimedDilationEndedEarlyLeavesNoTimerBehind) {
  struct Case {
    const char* what;
    void (*end)(TimeManager&);
  };
  const Case cases[] = {
      {"disabled", [](TimeManager& m) { m.DisableTimeDilation(); }},
      {"resumed", [](TimeManager& m) { m.ResumeGame(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tm->TimedTimeDilation(0.5f, 0.5f);
    RealSeconds(0.1);
    c.end(*tm);
    ExpectClocks(1, STEP);

    // What comes next must not be ended by the first dilation's timer.
    tm->PauseGame();
    // The dilation was ended at 0.1 s, so its 0.5 s timer would fire 0.4 s into this wait.
    RealSeconds(0.6);
    EXPECT_TRUE(tm->IsGamePaused());
    tm->ResumeGame();

    tm->TimedTimeDilation(0.5f, 0.5f);
    RealSeconds(0.1);
    c.end(*tm);
    tm->EnableTimeDilation(0.4f);
    RealSeconds(0.6);
    ExpectClocks(0.4f, STEP * 0.4f);
    // Leaves nothing in force, or the next case's dilation would be refused.
    tm->DisableTimeDilation();
  }
}

}  // namespace
}  // namespace borvak::core_test
