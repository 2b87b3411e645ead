#pragma once
// A sweeper beyond the edge of the field: whatever touches it is cleaned up.
#include "platform/component.h"

namespace borvak {

class DestroyOnContact : public Component {
 public:
  void OnContactBegin(Collider& other) override;
};

}  // namespace borvak
