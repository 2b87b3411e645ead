#pragma once
// A warning shown at the top of the screen in the lane an animal is coming down; its animation calls
// EndOfAnimation, which hands it back to the warning manager's pool.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Animator;
class IncomingManager;

class Indicator : public Component {
 public:
  Ref<IncomingManager> manager;
  int lane = -1;
  Ref<Animator> _anim;

  void SetIndicationSpeed(float speed);
  void EndOfAnimation();
};

}  // namespace borvak
