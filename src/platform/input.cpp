#include "platform/input.h"

namespace borvak {

void Input::BeginFrame(std::uint64_t frame, bool timeRunning) {
  State& s = S();
  // An unseen list is kept, but a long pause must not grow it forever: past this many records the oldest go.
  constexpr std::size_t MAX_CARRIED = 256;
  if (s.seen || !timeRunning) {
    s.touches.clear();
  } else {
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::STATIONARY; });
    if (s.touches.size() > MAX_CARRIED) s.touches.erase(s.touches.begin(), s.touches.end() - MAX_CARRIED);
  }
  for (Touch& t : s.incoming) t.frame = frame;
  s.frameEvents.assign(s.incoming.begin(), s.incoming.end());
  s.touches.insert(s.touches.end(), s.incoming.begin(), s.incoming.end());
  s.incoming.clear();
  s.seen = s.touches.empty();
}

}  // namespace borvak
