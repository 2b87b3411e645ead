#pragma once
// The retry menu of a lost story level.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class RetryMenu : public Component {
 public:
  Ref<Entity> background, aceText, aceFloats, optionsBox;

  void ActivateRetryMenu();
};

}  // namespace borvak
