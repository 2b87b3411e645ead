#pragma once
// The one place where an entity that has run off the field is handed back to its owner.
#include "platform/component.h"

namespace borvak {

class Entity;

class Veritably : public Component {
 public:
  static void CleanupObject(Entity* entity);
};

}  // namespace borvak
