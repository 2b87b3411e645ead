/*
 * Drives the level's countdown through its static calls and reads the result from the label, its
 * colour and the game's state. The fixture gives each test a label with a timer on it, and
 * simulated seconds make it count. The tests that watch for a time-out add a player and a level
 * and step once, so that a game is under way to be ended or left alone.
 */
#include "level/timer.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace borvak::level_test {
namespace {

class TimerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Entity* label = Make("Timer");
    text = label->AddComponent<UiText>();
    text->color = Color(0.2f, 0.8f, 0.2f, 1);  // the scene's own colour
    timer = label->AddComponent<Timer>();
  }
  bool Red() const { return text->color == Color::Red(); }
  UiText* text = nullptr;
  Timer* timer = nullptr;
};

TEST_F(TimerTest, LabelShowsAtLeastTwoDigitsAndKeepsTheSceneColourUntilRed) {
  EXPECT_EQ(text->text, "00");
  struct Case {
    int value;
    const char* shown;
  } cases[] = {{5, "05"}, {0, "00"}, {42, "42"}, {120, "120"}};
  for (const Case& c : cases) {
    Timer::SetTimer(c.value);
    EXPECT_EQ(text->text, c.shown);
  }
  EXPECT_EQ(text->color, Color(0.2f, 0.8f, 0.2f, 1));
}

TEST_F(TimerTest, TurnsRedWhenTheCountDropsBelowRedTime) {
  Timer::SetTimer(12);
  Timer::StartTimer();
  // The extra hundredth carries the clock just past the first tick, and the whole seconds that
  // follow keep that margin, so each read comes just after a tick.
  Seconds(1.01);
  EXPECT_EQ(timer->Value(), 11);
  EXPECT_FALSE(Red());  // 11 is not below 10.5
  Seconds(1);
  EXPECT_EQ(timer->Value(), 10);
  EXPECT_TRUE(Red());
  EXPECT_EQ(text->text, "10");
  Seconds(1);
  EXPECT_EQ(timer->Value(), 9);
  Timer::AddTime(5);  // white again, and red again once it drops to 10
  EXPECT_EQ(text->color, Color::White());
  EXPECT_EQ(text->text, "14");
  Seconds(3);
  EXPECT_EQ(timer->Value(), 11);
  EXPECT_FALSE(Red());
  Seconds(1);
  EXPECT_TRUE(Red());
}

TEST_F(TimerTest, RestartingLosesThePartialSecond) {
  Timer::SetTimer(20);
  Timer::StartTimer();
  Seconds(0.7);
  Timer::StopTimer();
  EXPECT_EQ(timer->Value(), 20);
  Seconds(2);
  EXPECT_EQ(timer->Value(), 20);  // stopped: the value stays
  Timer::StartTimer();
  Seconds(0.9);
  EXPECT_EQ(timer->Value(), 20);  // a whole second from the restart, not 0.3 s
  Seconds(0.2);
  EXPECT_EQ(timer->Value(), 19);
}

TEST_F(TimerTest, RunDownCountsQuicklyToZeroWithoutTimingOut) {
  MakePlayer();
  GameManager* gm = MakeLevel();
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  Timer::SetTimer(12);
  Timer::RunDown();
  Seconds(0.55);
  // About five counts in 0.55 s, a tenth of a second or so each; at that pace the next second is
  // enough for the rest.
  EXPECT_NEAR(timer->Value(), 7, 1);
  Seconds(1);
  EXPECT_EQ(timer->Value(), 0);
  EXPECT_TRUE(gm->IsGamePlaying());
  EXPECT_FALSE(Red());
}

TEST_F(TimerTest, StartingAtZeroTimesOutAtOnceAndAnUnusedTimerDoesNothing) {
  MakePlayer();
  GameManager* gm = MakeLevel();
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  Timer::StopTimer();
  // While the timer is inactive, a start at zero must not end the game; the same two calls do once
  // it is active again.
  timer->SetActive(false);
  Timer::SetTimer(0);
  Timer::StartTimer();
  EXPECT_TRUE(gm->IsGamePlaying());
  EXPECT_FLOAT_EQ(Timer::GetRemainingTime(), 0);
  timer->SetActive(true);
  Timer::SetTimer(0);
  Timer::StartTimer();
  EXPECT_TRUE(gm->IsGameOver());
}

}  // namespace
}  // namespace borvak::level_test
