#pragma once
// Starts the credit music when its scene is created.
#include "platform/component.h"

namespace borvak {

class MenuMusic : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
