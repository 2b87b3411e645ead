#pragma once
// A scan line of the glitch: it moves by `scanDir` (normalised) x `scanSpeed` world units a second of game
// time and, leaving the screen on one side, comes back in on the opposite one, never on both axes at once.
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class ScreenScan : public Component {
 public:
  struct Extents {
    float top = 0, bottom = 0, right = 0, left = 0;
  };

  float SCREEN_EPSILON = 0.0005f;
  Vec2 scanDir{0, 1};
  float scanSpeed = 1;

  const Extents& WorldExtents() const { return _worldExtents; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  Transform* _tr = nullptr;
  Extents _worldExtents;
  bool _haveExtents = false;  // without a main camera it moves but never wraps
  Vec2 _moveVector;
  Vec2 _position;
};

}  // namespace borvak
