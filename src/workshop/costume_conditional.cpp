#include "workshop/costume_conditional.h"

#include "persistence/stat_manager.h"
#include "workshop/conditional_button.h"
#include "workshop/costume_data.h"

namespace borvak {

void CostumeConditional::OnEnable() {
  costume = CostumeData::Of(costumeData, costume);
  // Without the statistics service only the default look counts as owned, as in a fresh record.
  const StatManager* stats = StatManager::instance();
  ConditionalButton::Apply(*this, stats ? stats->isCostumeUnlocked(costume) : Definitions::IsCostumeDefault(costume), blocker);
}

}  // namespace borvak
