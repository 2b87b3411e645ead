#pragma once
// Slides its entity at a constant speed along its own axes, per physics step or per frame.
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class SlidingObject : public Component {
 public:
  enum class SlideDirection { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

  SlideDirection slideDir = SlideDirection::LEFT;
  float slideSpeed = 1.0f;
  bool usePhysicsUpdate = true;

  void PerformSlide(float deltaTime);
  Vec2 Direction() const { return _slideDir; }

  void OnCreate() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  Vec2 _slideDir{-1, 0};
  Vec2 _movement;
};

}  // namespace borvak
