#pragma once
// Pins a sprite to an edge of the screen, whatever the screen's size; the warning indicators use it.
#include "platform/component.h"

namespace borvak {

class Transform;

class ScreenAlignedSprite : public Component {
 public:
  enum class AlignmentType { NONE = 0, TOP = 1, BOTTOM = 2, RIGHT = 3, LEFT = 4 };
  enum class Direction { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

  AlignmentType alignment = AlignmentType::NONE;

  void AlignSprite() { AlignSprite(0); }
  // A positive offset pushes the sprite outward past the edge.
  void AlignSprite(float offset);
  static float GetScreenExtent(Direction dir);
  float GetObjectExtent(Direction dir) const;

  void OnCreate() override;
  void OnEnable() override;

 private:
  Transform* _tr = nullptr;
};

}  // namespace borvak
