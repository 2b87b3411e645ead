#include "dialogue/touch_releases.h"

#include "platform/input.h"
#include "platform/time.h"

namespace borvak {

void TouchReleases::Start(std::uint64_t seenUpTo) {
  _activeTouches.clear();
  _seenUpTo = seenUpTo;
}

// The list may carry records of earlier frames (a frame without a physics step keeps them for the
// recognisers), so records are taken by the frame they arrived in.
int TouchReleases::Update() {
  int released = 0;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Touch& t = Input::GetTouch(i);
    if (t.frame <= _seenUpTo) continue;
    switch (t.phase) {
      case TouchPhase::BEGAN: _activeTouches[t.fingerId] = t.position; break;
      case TouchPhase::ENDED:
      case TouchPhase::CANCELED:
        if (_activeTouches.erase(t.fingerId) > 0) ++released;
        break;
      case TouchPhase::MOVED:
      case TouchPhase::STATIONARY: break;
    }
  }
  _seenUpTo = Time::FrameCount();
  return released;
}

}  // namespace borvak
