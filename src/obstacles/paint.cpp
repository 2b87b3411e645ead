/*
 * Passes paintAmount to the stat manager, if there is one, when collected.
 */
#include "obstacles/paint.h"

#include "persistence/stat_manager.h"

namespace borvak {

void Paint::Collected() {
  if (StatManager* sm = StatManager::instance()) sm->addPaint(paintAmount, true);
  Collectable::Collected();
}

}  // namespace borvak
