/*
 * On each enable, resolves the costume first, because the price depends on it, then hands the
 * verdict to the button; with no StatManager the costume counts as unaffordable.
 */
#include "workshop/resource_conditional.h"

#include "persistence/stat_manager.h"
#include "workshop/conditional_button.h"
#include "workshop/costume_data.h"

namespace borvak {

void ResourceConditional::OnEnable() {
  costume = CostumeData::Of(costumeData, costume);
  const StatManager* stats = StatManager::instance();
  ConditionalButton::Apply(*this, stats && stats->canAfford(Definitions::GetCostumeCost(costume)), blocker);
}

}  // namespace borvak
