#pragma once
// Keeps its entity only on a phone or in a web-browser build; elsewhere the entity is destroyed on creation.
#include "platform/component.h"

namespace borvak {

class MobileOnly : public Component {
 public:
  void OnCreate() override;
};

}  // namespace borvak
