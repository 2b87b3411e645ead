#pragma once
// The lifts of fingers that were put down while it watched: a tap made for this screen (Enter arrives as
// one), never one that began before the screen was there.
#include <cstdint>
#include <map>

#include "platform/math.h"

namespace borvak {

class TouchReleases {
 public:
  // Forgets every finger; touch records of frames up to `seenUpTo` are not its to see.
  void Start(std::uint64_t seenUpTo);
  // Works through the records it has not seen yet: the number of watched fingers lifted or cancelled.
  int Update();
  const std::map<int, Vec2>& ActiveTouches() const { return _activeTouches; }

 private:
  std::map<int, Vec2> _activeTouches;  // finger id -> where it came down
  std::uint64_t _seenUpTo = 0;
};

}  // namespace borvak
