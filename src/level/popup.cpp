#include "level/popup.h"

#include "level/game_manager.h"
#include "platform/entity.h"

namespace borvak {

void Popup::AnimationEnd() {
  if (GameManager* gm = GameManager::instance()) gm->PopupDead(GetEntity());
  else Entity::Destroy(GetEntity());
}

}  // namespace borvak
