#include "workshop/costume_conditional.h"

#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/ui/button.h"

namespace borvak {

void CostumeConditional::OnEnable() {
  // Without the statistics service only the default look counts as owned, as in a fresh record.
  const StatManager* stats = StatManager::instance();
  const bool unlocked = stats ? stats->isCostumeUnlocked(costume) : Definitions::IsCostumeDefault(costume);
  if (auto* button = GetComponent<Button>()) button->SetInteractable(unlocked);
  if (Entity* b = blocker.Get()) b->SetActive(!unlocked);
}

}  // namespace borvak
