#pragma once
// Jumps a sprite to a random place on the screen every few frames (a flicker of something half seen).
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class Transform;

class RandScreenLocation : public Component {
 public:
  struct Extents {
    float top = 0;
    float bottom = 0;
    float right = 0;
    float left = 0;
  };

  float SCREEN_EPSILON = 0.0005f;
  unsigned framesInLocation = 5;  // "Number of frames in one location"
  unsigned framesOffset = 0;      // "Offsets frame counter to prevent sync"

  const Extents& WorldExtents() const { return _worldExtents; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  Transform* _tr = nullptr;
  unsigned _frameCnt = 0;
  Extents _worldExtents;
  Vec3 _position;
};

}  // namespace borvak
