/*
 * Counts a whole number of seconds down and keeps the label, its colour and the trace in step with
 * it. The static calls act on the instance that OnCreate registered. Two routines can lower the
 * value: RunTimer at one per second, ending in GameManager::TimeExpired, and RunDownTimer, a fast
 * count that ends silently. They share one handle, and starting either stops the other.
 */
#include "level/timer.h"

#include "level/game_manager.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "platform/ui/ui_text.h"
#include "platform/world.h"

namespace borvak {

Ref<Timer> Timer::_us;

void Timer::OnCreate() {
  _timerText = GetComponent<UiText>();
  _timerValue = 0;
  UpdateTimerText();
  _us = this;
  MakeWhite();
}

bool Timer::IsRunning() const { return _coTimer && World::Get().Routines().IsRunning(_coTimer); }

void Timer::UpdateTimerText() {
  if (!_active) return;
  UiText* text = _timerText.Get();
  if (!text) return;
  // "{0:00}": at least two digits. Built in place so the countdown allocates nothing.
  const int v = _timerValue;
  text->text.clear();
  if (v < 0) text->text += '-';
  const unsigned m = static_cast<unsigned>(v < 0 ? -v : v);
  char digits[12];
  int n = 0;
  unsigned rest = m;
  // Digits come out lowest first and are written back in reverse. The loop runs at least once, so
  // 0 yields a digit too; with the padding below, 0 becomes 00, 7 becomes 07 and 125 stays 125.
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (n < 2) digits[n++] = '0';
  while (n > 0) text->text += digits[--n];
}

// Only these two change the colour, so the label keeps the scene's colour until it first turns red.
void Timer::MakeWhite() {
  if (_white) return;
  _white = true;
  if (UiText* text = _timerText.Get()) text->SetColor(Color::White());
}

void Timer::MakeRed() {
  if (!_white) return;
  _white = false;
  if (UiText* text = _timerText.Get()) text->SetColor(Color::Red());
}

void Timer::ValueChanged() {
  // Setting the same value again is not reported twice.
  if (_timerValue == _traced) return;
  _traced = _timerValue;
  if (Trace::Enabled()) Trace::Emit("time_left", {{"seconds", _timerValue}});
}

void Timer::StopRunning() {
  if (_coTimer) StopRoutine(_coTimer);
  _coTimer = {};
}

void Timer::SetTimer(int time) {
  Timer* t = _us.Get();
  if (!t || !t->_active) return;
  t->_timerValue = time;
  t->MakeWhite();
  t->UpdateTimerText();
  t->ValueChanged();
}

void Timer::AddTime(int time) {
  Timer* t = _us.Get();
  if (!t || !t->_active) return;
  t->_timerValue += time;
  // White even if the new value is still below RedTime; the next tick of RunTimer turns it red
  // again. Adding 5 to 3 shows a white 8, then a red 7.
  t->MakeWhite();
  t->UpdateTimerText();
  t->ValueChanged();
}

void Timer::StartTimer() {
  Timer* t = _us.Get();
  if (!t || !t->_active) return;
  // Two routines at once would both subtract from the value and make the time run too fast.
  t->StopRunning();
  t->_coTimer = t->StartRoutine(t->RunTimer());
}

void Timer::StopTimer() {
  Timer* t = _us.Get();
  if (!t || !t->_active) return;
  t->StopRunning();
}

void Timer::RunDown() {
  Timer* t = _us.Get();
  if (!t || !t->_active) return;
  t->StopRunning();
  t->_coTimer = t->StartRoutine(t->RunDownTimer());
}

float Timer::GetRemainingTime() {
  const Timer* t = _us.Get();
  if (!t || !t->_active) return 0;
  return static_cast<float>(t->_timerValue);
}

Routine Timer::RunTimer() {
  while (_timerValue > 0) {
    co_await WaitSeconds{1};
    _timerValue -= 1;
    // With the default RedTime of 10.5, 11 stays white and 10 is the first red value.
    if (RedTime > static_cast<float>(_timerValue)) MakeRed();
    UpdateTimerText();
    ValueChanged();
  }
  // Cleared before the call below, so that a timer call made from there does not try to stop the
  // routine that is still executing. A value of 0 or less at the start gets here without any wait.
  _coTimer = {};
  if (GameManager* gm = GameManager::instance()) gm->TimeExpired();
}

Routine Timer::RunDownTimer() {
  while (_timerValue > 0) {
    // Ten steps a second: 30 remaining seconds are gone in about three.
    co_await WaitSeconds{0.1f};
    _timerValue -= 1;
    UpdateTimerText();
    ValueChanged();
  }
  _coTimer = {};
}

}  // namespace borvak
