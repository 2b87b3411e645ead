#pragma once
// A character who walks through a scripted scene by herself and reacts to the markers she walks into: each
// "Event" marker counts up and calls Event with its number, a "Stop" marker ends the walk.
#include "core/moving_object.h"

namespace borvak {

class StoryAce : public MovingObject {
 public:
  virtual void Event(int /*eventNum*/) {}
  virtual void EndMove() {}
  int EventNum() const { return _eventNum; }

  void OnContactBegin(Collider& other) override;

 private:
  int _eventNum = 0;
};

}  // namespace borvak
