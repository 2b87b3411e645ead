#pragma once
// The goo line across the field that a boss wave arms: the player running into it calls the boss in. It
// goes away on that first contact, so it calls the boss once a wave.
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class GooLine : public Component {
 public:
  Ref<Entity> gooBossGO;

  void OnContactBegin(Collider& other) override;
};

}  // namespace borvak
