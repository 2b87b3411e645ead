#pragma once
// Shows or hides one entity by the story position, when its scene is created: a loading scene shared by
// several story steps dresses itself for the step it stands for.
#include <vector>

#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class LoadingEnabler : public Component {
 public:
  Ref<Entity> objectToEnable;
  std::vector<int> progressionsToEnable;
  Ref<Entity> objectToDisable;
  std::vector<int> progressionsToDisable;

  void OnCreate() override;
};

}  // namespace borvak
