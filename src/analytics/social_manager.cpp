/*
 * Keeps a single instance: the first one created claims the shared reference, and later ones
 * destroy their entity.
 */
#include "analytics/social_manager.h"

#include "platform/entity.h"

namespace borvak {

Ref<SocialManager> SocialManager::_instance;

bool SocialManager::PostScoreToLeaderboard(std::string_view, bool, int, bool) { return true; }

void SocialManager::OnCreate() {
  if (!_instance) {
    _instance = this;
    GetEntity()->SetSurvivesSceneLoad(true);
  } else if (_instance.Get() != this) {
    Entity::Destroy(GetEntity());
  }
}

void SocialManager::OnDestroyed() {
  // A duplicate being destroyed must not clear the survivor's reference.
  if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace borvak
