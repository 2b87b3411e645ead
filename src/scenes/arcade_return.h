#pragma once
// In the menu: after an arcade game (left with GIVE UP or EXIT, or after its statistics), the menu opens on
// the arcade panel, where the next game is chosen, instead of its first panel. It presses the opener that a
// player would (an entity with an Enabler, the main panel's ARCADE button).
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class ArcadeReturn : public Component {
 public:
  Ref<Entity> opener;

  void OnFirstFrame() override;
};

}  // namespace borvak
