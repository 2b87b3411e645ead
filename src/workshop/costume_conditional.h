#pragma once
// Lets a costume's button work only once the costume is owned; the blocker covers it until then.
#include "persistence/definitions.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class CostumeConditional : public Component {
 public:
  Definitions::Costume costume = Definitions::Costume::ACE;
  Ref<Entity> blocker;  // optional

  void OnEnable() override;
};

}  // namespace borvak
