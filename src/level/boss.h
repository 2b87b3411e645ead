#pragma once
// What a level's boss offers the level controller.
#include "platform/component.h"

namespace borvak {

class Boss : public Component {
 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace borvak
