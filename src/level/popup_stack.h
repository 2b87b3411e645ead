#pragma once
// Where a point popup goes so that popups shown close together stay readable. Every popup rises at the same
// speed for the same time (the point_popup animation), so two that start apart stay apart: a new popup is
// placed at the player, or above the popups still rising near it, whichever is the lowest free place. The
// stack stays short, clear of the top of the field: past MAX_STACK a new popup takes the place of the oldest
// one near it, which is fading out by then.
#include <vector>

#include "platform/math.h"

namespace borvak {

class PopupStack {
 public:
  static constexpr float LIFETIME = 0.9f;        // seconds a popup is up (its animation's length)
  static constexpr float RISE_SPEED = 1.5f / 0.9f;  // world units a second it rises
  static constexpr float SPACING = 1.0f;         // a popup's height at its largest, and a little air
  static constexpr float NEAR_X = 3.0f;          // popups closer than this side to side can cover each other
  static constexpr int MAX_STACK = 4;

  // The place of a popup shown now (scaled seconds) for the player at `at`; remembers it.
  Vec2 Place(Vec2 at, double now);
  // Room for more popups than are ever up at once, so that placing one allocates nothing.
  PopupStack() {
    _up.reserve(32);
    _heights.reserve(32);
  }
  void Clear() { _up.clear(); }

 private:
  struct Shown {
    Vec2 at;       // where it started
    double since;  // when
  };
  std::vector<Shown> _up;
  std::vector<float> _heights;  // scratch: the heights of the popups near the new one now, oldest first
};

}  // namespace borvak
