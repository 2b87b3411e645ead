#pragma once
// The lane layout every object of a level shares, and the base of everything that sits in a lane. The layout
// is process-wide: the level controller picks it when a level scene is created; everything else reads it.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class KinematicBody;
class Transform;

class LaneObject : public Component {
 public:
  static const std::vector<float> STANDARD_THREE_LANE;
  static const std::vector<float> WIDE_THREE_LANE;
  static const std::vector<float> STANDARD_FIVE_LANE;
  static const std::vector<float> STANDARD_SEVEN_LANE;

  static const std::vector<float>& lanes() { return _lanes; }
  static void SetLanes(std::vector<float> lanes) { _lanes = std::move(lanes); }
  static int laneCount() { return _laneCount; }
  static void SetLaneCount(int count) { _laneCount = count; }

  static void SetNumberOfLanes(int numLanes);
  static void SetWideLaneLayout();
  static int GetNearestLane(float xCoord);

  void PlaceInLane(int newLane);
  int GetCurrentLane() const { return lane; }

  void OnCreate() override;

  Transform* tr = nullptr;
  Ref<KinematicBody> rb;
  int lane = -1;

 protected:
  LaneObject() = default;

 private:
  static std::vector<float> _lanes;
  static int _laneCount;
};

}  // namespace borvak
