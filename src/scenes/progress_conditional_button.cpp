#include "scenes/progress_conditional_button.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/ui/button.h"

namespace borvak {

bool ProgressConditionalButton::Allowed(int storyProgression, bool storyCompleted) const {
  return storyProgression >= progression || (storyCompleted && allowOnCompletion);
}

void ProgressConditionalButton::OnFirstFrame() {
  // Without the statistics service the record is a fresh one: position 0, story not completed.
  const StatManager* stats = StatManager::instance();
  const bool allowed = stats ? Allowed(stats->storyProgression(), stats->storyCompleted()) : Allowed(0, false);
  if (auto* button = GetComponent<Button>()) button->SetInteractable(allowed);
  if (Entity* b = blocker.Get()) b->SetActive(!allowed);
}

}  // namespace borvak
