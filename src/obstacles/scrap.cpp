/*
 * Passes scrapAmount to the stat manager, if there is one, when collected.
 */
#include "obstacles/scrap.h"

#include "persistence/stat_manager.h"

namespace borvak {

void Scrap::Collected() {
  if (StatManager* sm = StatManager::instance()) sm->addScrap(scrapAmount, true);
  Collectable::Collected();
}

}  // namespace borvak
