/*
 * Holds the lane positions and the lane count that all lane objects share, and uses them to place
 * an object or to turn an x coordinate into a lane index. Positions and count are separate
 * statics, and lookups index the list by the count, so a change to one must keep the other in
 * step.
 */
#include "core/lane_object.h"

#include <cmath>

#include "platform/entity.h"
#include "platform/physics.h"

namespace borvak {

const std::vector<float> LaneObject::STANDARD_THREE_LANE = {-3.0f, 0.0f, 3.0f};
const std::vector<float> LaneObject::WIDE_THREE_LANE = {-4.5f, 0.0f, 4.5f};
const std::vector<float> LaneObject::STANDARD_FIVE_LANE = {-3.5f, -1.75f, 0.0f, 1.75f, 3.5f};
const std::vector<float> LaneObject::STANDARD_SEVEN_LANE = {-6.0f, -4.0f, -2.0f, 0.0f, 2.0f, 4.0f, 6.0f};

// Must stay below STANDARD_FIVE_LANE: statics in one file initialise in order, and this copies
// that list.
std::vector<float> LaneObject::_lanes = LaneObject::STANDARD_FIVE_LANE;
int LaneObject::_laneCount = 5;

void LaneObject::SetNumberOfLanes(int numLanes) {
  switch (numLanes) {
    case 3: _lanes = STANDARD_THREE_LANE; _laneCount = 3; break;
    case 5: _lanes = STANDARD_FIVE_LANE; _laneCount = 5; break;
    case 7: _lanes = STANDARD_SEVEN_LANE; _laneCount = 7; break;
    default: break;
  }
}

void LaneObject::SetWideLaneLayout() {
  if (_laneCount == 3) _lanes = WIDE_THREE_LANE;
}

int LaneObject::GetNearestLane(float xCoord) {
  if (_laneCount <= 0 || _lanes.empty()) return -1;
  // Starting from the full lane span makes a distant x give -1: five lanes span 7, so x = 11, 7.5
  // from the last lane, finds none. On a tie the lower index stays.
  float best = _lanes[static_cast<std::size_t>(_laneCount - 1)] - _lanes[0];
  int result = -1;
  for (int i = 0; i < _laneCount; ++i) {
    const float d = std::abs(xCoord - _lanes[static_cast<std::size_t>(i)]);
    if (d < best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void LaneObject::PlaceInLane(int newLane) {
  if (newLane < 0 || newLane >= _laneCount) return;
  lane = newLane;
  Transform& t = GetTransform();
  t.SetPosition({_lanes[static_cast<std::size_t>(newLane)], t.Position().y, 0});
}

void LaneObject::OnCreate() {
  tr = &GetTransform();
  rb = GetComponent<KinematicBody>();
}

}  // namespace borvak
