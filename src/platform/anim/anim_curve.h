#pragma once
// A keyframed property curve of one state. Linear between keys, held flat before the first and after the
// last key. Child active flags are steps: the last key at or before the time wins.
#include <string>
#include <vector>

#include "platform/anim/anim_types.h"

namespace borvak {

struct AnimKey {
  float time = 0;  // normalised, or seconds when the curve uses absolute time
  float value = 0;
};

class AnimCurve {
 public:
  AnimProperty property = AnimProperty::COLOR_A;
  std::string child;     // CHILD_ACTIVE only
  bool seconds = false;  // key times in seconds from the start of the pass instead of normalised
  std::vector<AnimKey> keys;  // sorted by time, at least one

  bool IsStep() const { return property == AnimProperty::CHILD_ACTIVE; }
  // normalisedTime in the pass and the state's length in seconds (at speed 1).
  float Evaluate(float normalisedTime, float stateLength) const;
};

}  // namespace borvak
