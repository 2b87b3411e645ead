#pragma once
// Puts the scene's start-up visibility right whatever the file left: these on, those off.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class EnableValidator : public Component {
 public:
  std::vector<Ref<Entity>> mustBeActive;
  std::vector<Ref<Entity>> mustBeInactive;

  void OnCreate() override;
};

}  // namespace borvak
