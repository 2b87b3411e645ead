/*
 * A tap activates the Enabler, which is looked up on this entity when none was set.
 */
#include "workshop/scrap_stats.h"

#include "platform/entity.h"
#include "scenes/enabler.h"

namespace borvak {

void ScrapStats::TapReceived() {
  if (!enabler) enabler = GetComponent<Enabler>();
  if (Enabler* e = enabler.Get()) e->Activate();
}

}  // namespace borvak
