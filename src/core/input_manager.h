#pragma once
// Turns raw touches into the game's three gestures: swipe right, swipe left and tap. Every consumer finds one
// on its own entity (or adds one) and subscribes to its events; there is no global instance.
#include <cstdint>
#include <map>
#include <memory_resource>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/math.h"

namespace borvak {

struct TouchProperties {
  Vec2 startPosition;
  bool isOverEventSystemObject = false;
};

class InputManager : public Component {
 public:
  Event<> tapEvent;
  Event<> rightEvent;
  Event<> leftEvent;
  Event<Vec2> tapDetails;

  float moveThreshold = 35;
  float endThreshold = 35;
  bool allowPausedInput = false;
  bool discardHitsOnUI = false;

  // A record comes and goes with every swipe: its node is recycled from here rather than allocated each time.
  std::pmr::unsynchronized_pool_resource touchNodes;
  std::pmr::map<int, TouchProperties> activeTouches{&touchNodes};

  void OnCreate() override;
  void OnEnable() override;
  void OnStep() override { UpdateInput(); }
  void OnFrame() override;
  void UpdateInput();

 private:
  Touch _touch;
  Vec3 _diff;
  bool _doRightEvent = false;
  bool _doLeftEvent = false;
  bool _doTapEvent = false;
  bool _doTapDetails = false;
  Vec2 _tapLocation;
  bool _isTapOverEventSystem = false;
  std::uint64_t _seenUpTo = 0;     // touch records of frames up to this one have been worked through
  std::uint64_t _enabledFrame = 0;  // the first frame whose records are this manager's to see
};

}  // namespace borvak
