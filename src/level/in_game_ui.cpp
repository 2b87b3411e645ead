/*
 * Deactivates the entity named InGameCanvas; a scene without one stays unchanged.
 */
#include "level/in_game_ui.h"

#include "platform/entity.h"

namespace borvak {

void InGameUI::Hide() {
  if (Entity* canvas = Entity::Find("InGameCanvas")) canvas->SetActive(false);
}

}  // namespace borvak
