#pragma once
// Scenery and anything else that scrolls down the field by itself, to show the player running forward.
#include <cstddef>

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

// Marks scenery that scrolls with the field. The player is given one at every rock and loses it again
// (PlayerController), so the memory of one that goes is kept for the next: Reserve keeps `count` ready.
class StationaryObject : public MovingObject {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void Reserve(std::size_t count);
};

}  // namespace borvak
