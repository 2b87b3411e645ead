#include "platform/anim/anim_curve.h"

#include <algorithm>

namespace borvak {

float AnimCurve::Evaluate(float normalisedTime, float stateLength) const {
  if (keys.empty()) return 0.0f;
  const float t = seconds ? normalisedTime * stateLength : normalisedTime;
  // First key strictly after t; keys sharing a time act as a jump, the last of them holds from there on.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const AnimKey& a = *(next - 1);
  if (IsStep()) return a.value;
  const AnimKey& b = *next;
  const float span = b.time - a.time;  // > 0: upper_bound skips equal times
  return a.value + (b.value - a.value) * ((t - a.time) / span);
}

}  // namespace borvak
