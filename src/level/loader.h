#pragma once
// Gives a scene without a level controller one, from a template.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/entity_template.h"

namespace borvak {

class Loader : public Component {
 public:
  AssetRef<EntityTemplate> gameManager;
  void OnCreate() override;
};

}  // namespace borvak
