#pragma once
// Scenery and anything else that scrolls down the field by itself, to show the player running forward.
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class MovingObject : public Component {
 public:
  bool moveDown = true;
  float speed = 3;

  void SetActive(bool active) { _active = active; }
  bool IsMoving() const { return _active; }
  Vec2 LastMove() const { return _move; }
  virtual void PositionChanged() {}

  void OnStep() override;

 protected:
  bool _active = true;
  Vec2 _move;
};

// Marks scenery that scrolls with the field.
class StationaryObject : public MovingObject {};

}  // namespace borvak
