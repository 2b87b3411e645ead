/*
 * Compares the saved story position with the inclusive minimum and switches the sprite renderer to
 * match: with a minimum of 3, position 2 hides it and 3 shows it.
 */
#include "scenes/progress_conditional_sprite.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

void ProgressConditionalSprite::OnCreate() {
  const StatManager* stats = StatManager::instance();
  if (!stats) return;
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(stats->storyProgression() >= minProgress);
}

}  // namespace borvak
