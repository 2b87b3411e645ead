#pragma once
// What a level's boss offers the level controller, which activates it at the start of a boss wave and
// deactivates it at the end of every wave and at game over. The boss lives in bosses/, above the level's
// view of it; the controller finds it by the tag "Boss".
#include "platform/component.h"

namespace borvak {

class Boss : public Component {
 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace borvak
