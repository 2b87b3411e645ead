// Pausing and resuming a level: the button, the forced pause, the countdown in real time and the menu.
#include "level/pause_handler.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "core/time_manager.h"
#include "level/paused_input_handler.h"
#include "level/unpause_countdown.h"
#include "level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_image.h"

namespace borvak::level_test {
namespace {

// Builds a level around a pause handler and steers it through the button, the menu and the level
// controller. The time scale is static, so it is set to 1 both before and after each test: some
// tests end paused, at scale 0, and the next level would start frozen.
class PauseTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    LevelTest::TearDown();
  }
  // A level in play with a pause button, its menu and, if asked, a countdown.
  void Build(bool withCountdown, bool withTimeManager = true) {
    // Optional, because the handler has two ways of handling the scale: with a time manager a
    // resume goes to 1, without one it goes back to the saved value.
    if (withTimeManager) Make("TimeManager")->AddComponent<TimeManager>();
    MakePlayer();
    level = MakeLevel();
    Entity* display = Make("PauseDisplay");
    menuImage = Make("Resume", "", display)->AddComponent<UiImage>();
    Entity* button = Make("ButtonPause", "Pause");
    // Kept inactive until the countdown is assigned, so the handler's creation hook finds its
    // settings in place.
    button->SetActive(false);
    buttonImage = button->AddComponent<UiImage>();
    ph = button->AddComponent<PauseHandler>();
    if (withCountdown) {
      Entity* c = Make("Countdown");
      c->AddComponent<Animator>();
      countdownImage = c->AddComponent<UiImage>();
      // Starts hidden, so that a test seeing it enabled knows the countdown was started.
      countdownImage->SetEnabled(false);
      ph->unpauseCountdown = c->AddComponent<UnpauseCountdown>();
    }
    button->SetActive(true);
    menu = display->AddComponent<PausedInputHandler>();
    Step();
    // A fatal assertion needs a function returning void, which is why Build hands its objects over
    // through the fields.
    ASSERT_TRUE(level->IsGamePlaying());
  }
  // These point into the current world and are stale after a reset until Build runs again. The
  // countdown image stays null in a test that builds no countdown.
  GameManager* level = nullptr;
  PauseHandler* ph = nullptr;
  PausedInputHandler* menu = nullptr;
  UiImage* menuImage = nullptr;
  UiImage* buttonImage = nullptr;
  UiImage* countdownImage = nullptr;
};

TEST_F(PauseTest, TheButtonPausesAndTheCountdownResumesAfterThreeNumbersOfRealTime) {
  Build(true);
  ASSERT_EQ(PauseHandler::instance(), ph);
  EXPECT_FALSE(menuImage->Enabled());  // the menu starts hidden
  ph->TogglePause();
  EXPECT_TRUE(ph->IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(menuImage->Enabled());

  // Resuming from the menu hides it at once but only starts the numbers; the pause itself lasts
  // until they end.
  menu->Unpause();
  EXPECT_FALSE(menuImage->Enabled());
  EXPECT_TRUE(ph->IsCountingDown());
  EXPECT_TRUE(countdownImage->Enabled());
  // Every way back in is ignored while the numbers run; the level stays paused.
  PauseHandler::ForcePause();
  ph->TogglePause();
  ph->ImmediateUnpause();
  EXPECT_TRUE(ph->IsPaused());
  EXPECT_TRUE(ph->IsCountingDown());
  // Measured in real time, since game time stands still at scale 0. Still paused after 1.4 s and
  // running after 1.55 s, the three numbers take about half a second each.
  Seconds(1.4);
  EXPECT_TRUE(ph->IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Seconds(0.15);
  EXPECT_FALSE(ph->IsPaused());
  EXPECT_FALSE(countdownImage->Enabled());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseTest, AForcedPauseOnlyPausesARunningGame) {
  Build(false);
  PauseHandler::ForcePause();
  EXPECT_TRUE(ph->IsPaused());
  PauseHandler::ForcePause();  // already paused: nothing changes
  EXPECT_TRUE(ph->IsPaused());
  EXPECT_TRUE(menuImage->Enabled());
  ph->TogglePause();  // without a countdown the resume is immediate
  EXPECT_FALSE(ph->IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

  // The application losing focus reaches the handler through the level controller.
  level->OnAppFocus(false);
  EXPECT_TRUE(ph->IsPaused());
}

// Once the level is lost, neither the button nor a forced pause may stop time, so the scale stays
// at 1.
TEST_F(PauseTest, GameOverIgnoresTheButton) {
  Build(false);
  level->TimeExpired();
  ASSERT_TRUE(level->IsGameOver());
  ph->TogglePause();
  PauseHandler::ForcePause();
  EXPECT_FALSE(ph->IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseTest, RestartAndExitResumeAtOnceWithoutTheCountdown) {
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "exit" : "restart");
    // Gives the second pass its own world; Build(true) then replaces every pointer that the reset
    // left stale.
    World::Reset();
    Time::SetTimeScale(1);
    Build(true);
    ph->TogglePause();
    ASSERT_TRUE(ph->IsPaused());
    if (exit) menu->PlayerExit();
    else menu->PlayerReset();
    EXPECT_FALSE(ph->IsPaused());
    EXPECT_FALSE(ph->IsCountingDown());
    EXPECT_FALSE(countdownImage->Enabled());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  }
}

TEST_F(PauseTest, APauseDuringASlowDownResumesAtTheNormalScale) {
  Build(true);
  TimeManager::instance()->EnableTimeDilation(0.3f);
  ASSERT_LT(Time::TimeScale(), 1.0f);
  ph->TogglePause();
  // The second press only starts the countdown, which the 1.6 s that follow outlast.
  ph->TogglePause();
  Seconds(1.6);
  EXPECT_FALSE(ph->IsPaused());
  // The slow-down is not taken up again: the scale returns to 1, not to the reduced value it had
  // when the pause began.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseTest, WithoutTimeControlTheScaleIsSavedAndRestored) {
  Build(false, false);
  Time::SetTimeScale(0.5f);
  ph->TogglePause();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  ph->TogglePause();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(PauseTest, PausingSilencesTheSoundsAndPlaysThePauseMusic) {
  Entity* e = Make("SoundManager");
  e->SetActive(false);
  auto* sm = e->AddComponent<SoundManager>();
  // Builds a clip in memory from 88200 equal samples, so the test needs no sound file.
  auto tone = [](const char* name) {
    return SoundManager::Clip(name, std::make_shared<const AudioClip>(name, std::vector<float>(44100 * 2, 0.1f)));
  };
  sm->gameMusix = tone("game");
  sm->pauseMusix = tone("pause");
  e->SetActive(true);
  Build(true);
  // The game music must be running before the pause, or there would be nothing to hold and later
  // continue.
  sm->PlayGameMusic({});
  ph->TogglePause();
  EXPECT_TRUE(sm->MusicPlayer()->IsPaused());
  EXPECT_TRUE(sm->PausePlayer()->IsPlaying());
  ph->TogglePause();
  EXPECT_TRUE(sm->PausePlayer()->IsPlaying());  // through the countdown
  Seconds(1.6);
  EXPECT_FALSE(sm->PausePlayer()->IsPlaying());
  EXPECT_TRUE(sm->IsMusicPlaying());
}

// A scale of 0 left by an earlier level is put back to 1 within the new handler's first frame. The
// handler does this alone: no level controller, time manager or menu exists here.
TEST_F(PauseTest, ALevelLeftWhilePausedDoesNotLeaveTheNextOneFrozen) {
  Time::SetTimeScale(0);
  Entity* button = Make("ButtonPause", "Pause");
  auto* handler = button->AddComponent<PauseHandler>();
  Frames(1);
  EXPECT_FALSE(handler->IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace borvak::level_test
