#include "core/input_manager.h"

#include <algorithm>

#include "platform/time.h"

namespace borvak {

// Records of the frame it is enabled in arrived before it was running.
void InputManager::OnEnable() { _enabledFrame = Time::FrameCount() + 1; }

void InputManager::OnCreate() {
  activeTouches.clear();
  Input::SetMouseEmulation(false);
}

// While paused no physics step runs, so the pause menu's gestures are recognised here instead.
void InputManager::OnFrame() {
  if (allowPausedInput && Time::TimeScale() <= 0.0001f) UpdateInput();
}

void InputManager::UpdateInput() {
  Input::NoteRecognitionPass();
  _doRightEvent = _doLeftEvent = _doTapEvent = _doTapDetails = false;
  _tapLocation = {0, 0};
  _isTapOverEventSystem = false;

  // Every pass of a frame sees the same touch list (and a kept list spans frames): a record is worked through
  // once, and records from before this manager was running are not its to see.
  const std::uint64_t seenUpTo = std::max(_seenUpTo, _enabledFrame > 0 ? _enabledFrame - 1 : 0);
  _seenUpTo = Time::FrameCount();
  for (int i = 0; i < Input::TouchCount(); ++i) {
    if (Input::GetTouch(i).frame <= seenUpTo) continue;
    _touch = Input::GetTouch(i);
    auto it = activeTouches.find(_touch.fingerId);
    switch (_touch.phase) {
      case TouchPhase::BEGAN:
        if (it == activeTouches.end())
          activeTouches[_touch.fingerId] = {_touch.position, Input::IsFingerOverUi(_touch.fingerId)};
        break;
      case TouchPhase::MOVED:
      case TouchPhase::STATIONARY:
        if (it == activeTouches.end()) break;
        _diff = Vec3(_touch.position - it->second.startPosition);
        if (_diff.Length() > moveThreshold) {
          (_diff.x >= 0 ? _doRightEvent : _doLeftEvent) = true;
          activeTouches.erase(it);
        }
        break;
      case TouchPhase::ENDED:
      case TouchPhase::CANCELED:
        if (it == activeTouches.end()) break;
        _diff = Vec3(_touch.position - it->second.startPosition);
        if (_diff.Length() > endThreshold) {
          (_diff.x >= 0 ? _doRightEvent : _doLeftEvent) = true;
        } else {
          _doTapEvent = _doTapDetails = true;
          _tapLocation = _touch.position;
          _isTapOverEventSystem = it->second.isOverEventSystemObject;
        }
        activeTouches.erase(it);
        break;
    }
  }

  if (discardHitsOnUI && _doTapEvent && _isTapOverEventSystem) return;
  if (_doRightEvent) rightEvent.Raise();
  if (_doLeftEvent) leftEvent.Raise();
  if (_doTapEvent) tapEvent.Raise();
  if (_doTapDetails) tapDetails.Raise(_tapLocation);
}

}  // namespace borvak
