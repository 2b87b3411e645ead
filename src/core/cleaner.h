#pragma once
// Carried by scenes that must not keep a level controller: it tells the one there is to remove itself.
#include "platform/component.h"

namespace borvak {

class Cleaner : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
