#pragma once
// A one-shot animation whose end removes its entity.
#include "platform/component.h"

namespace borvak {

class SingleAnimation : public Component {
 public:
  void AnimationEnd();
};

}  // namespace borvak
