#pragma once
// Clears the arcade choices when its scene starts.
#include "platform/component.h"

namespace borvak {

class ResetOptions : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
