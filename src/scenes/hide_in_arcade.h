#pragma once
// Hides its entity whenever it is enabled in arcade mode.
#include "platform/component.h"

namespace borvak {

class HideInArcade : public Component {
 public:
  void OnEnable() override;
};

}  // namespace borvak
