/*
 * Switches the game between running and paused. TogglePause is the hub: it pauses at once, and
 * resumes either through ImmediateUnpause or through the countdown routine, both of which end in
 * ResumeTime. Time is stopped and restarted by the TimeManager if there is one; otherwise the
 * handler saves and restores the time scale itself.
 */
#include "level/pause_handler.h"

#include <vector>

#include "audio/sound_manager.h"
#include "core/time_manager.h"
#include "level/game_manager.h"
#include "level/unpause_countdown.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui/ui_image.h"

namespace borvak {

Ref<PauseHandler> PauseHandler::_us;

void PauseHandler::OnFirstFrame() {
  _renderer = GetComponent<UiImage>();
  _pauseDisplay = Entity::Find("PauseDisplay");
  if (_pauseDisplay) ShowPauseDisplay(false);
  // A scene left while paused leaves time stopped behind it.
  if (Time::TimeScale() == 0) Time::SetTimeScale(_savedTimeScale);
  // Published last, so ForcePause does nothing until this first frame has run.
  _us = this;
}

void PauseHandler::ForcePause() {
  PauseHandler* ph = _us.Get();
  // The check matters because a toggle on a paused game would start resuming it.
  if (ph && !ph->_paused) ph->TogglePause();
}

void PauseHandler::ShowPauseDisplay(bool show) {
  Entity* display = _pauseDisplay.Get();
  if (!display) return;
  std::vector<UiImage*> imgs;
  display->GetComponentsInChildren(imgs, true);
  for (UiImage* img : imgs) img->SetEnabled(show);
}

void PauseHandler::SetButtonLook(bool paused) {
  UiImage* img = _renderer.Get();
  if (!img) return;
  const AssetRef<Sprite>& s = paused ? playSprite : pauseSprite;
  if (s) img->SetSprite(s);
  if (isPauseInvisible) img->color.a = paused ? 1.0f : 0.0f;
}

void PauseHandler::TogglePause() {
  if (!_paused) {
    // Pausing is refused once the game is over; resuming has no such check.
    if (GameManager* gm = GameManager::instance(); gm && gm->IsGameOver()) return;
    if (TimeManager* tm = TimeManager::instance()) {
      tm->PauseGame();
    } else {
      _savedTimeScale = Time::TimeScale();
      Time::SetTimeScale(0);
    }
    if (SoundManager* sm = SoundManager::instance()) {
      sm->PauseAll();
      sm->StartPauseMusic();
    }
    ShowPauseDisplay(true);
    SetButtonLook(true);
    _paused = true;
    if (Trace::Enabled()) Trace::Emit("pause");
    return;
  }
  if (_unpausingRoutine) return;
  ShowPauseDisplay(false);
  SetButtonLook(false);
  if (unpauseCountdown) _unpausingRoutine = StartRoutine(ResumeGameCountdown());
  else ImmediateUnpause();
}

void PauseHandler::ResumeTime() {
  if (TimeManager* tm = TimeManager::instance()) tm->ResumeGame();
  else Time::SetTimeScale(_savedTimeScale);
  if (SoundManager* sm = SoundManager::instance()) sm->ResumeMusic();
  _paused = false;
}

void PauseHandler::ImmediateUnpause() {
  if (!_paused || _unpausingRoutine) return;
  ShowPauseDisplay(false);
  SetButtonLook(false);
  ResumeTime();
  if (Trace::Enabled()) Trace::Emit("resume", {{"countdown", false}});
}

Routine PauseHandler::ResumeGameCountdown() {
  for (const char* state : {UnpauseCountdown::ANIM_STATE_THREE, UnpauseCountdown::ANIM_STATE_TWO,
                            UnpauseCountdown::ANIM_STATE_ONE}) {
    // Looked up again for each number, because the display may be destroyed during the wait.
    if (UnpauseCountdown* uc = unpauseCountdown.Get()) {
      // Compares pointers, not text, which works because state was copied from this same constant
      // in the first round.
      if (state == UnpauseCountdown::ANIM_STATE_THREE) uc->UnpauseVisible(true);
      uc->TriggerNewAnimation(state);
    }
    // With the default numberTime of 0.5 the three waits add up to 1.5 real seconds.
    co_await WaitRealSeconds{numberTime};
  }
  if (UnpauseCountdown* uc = unpauseCountdown.Get()) uc->UnpauseVisible(false);
  // Cleared here because TogglePause and ImmediateUnpause both return early while the handle is
  // set.
  _unpausingRoutine = {};
  ResumeTime();
  if (Trace::Enabled()) Trace::Emit("resume", {{"countdown", true}});
}

}  // namespace borvak
