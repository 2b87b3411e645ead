/*
 * Counts taps and turns one of them into a free unlock, traced only when unlockCostume returns
 * true.
 */
#include "workshop/tobrin_tap.h"

#include <limits>

#include "audio/sound_manager.h"
#include "persistence/stat_manager.h"
#include "workshop/costume_trace.h"

namespace borvak {

void TobrinTap::TapReceived() {
  // Stops at the largest int instead of overflowing.
  if (tobrinTaps < std::numeric_limits<int>::max()) ++tobrinTaps;
  // Equality, not a minimum: with 100 set, tap 101 does not try again.
  if (tobrinTaps == TOBRIN_TAPS_UNLOCK)
    if (StatManager* sm = StatManager::instance())
      if (sm->unlockCostume(Definitions::Costume::TOBRIN, {}, true)) CostumeTrace::Unlocked(Definitions::Costume::TOBRIN, {});
  if (tobrinSound)
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySingleClip(tobrinSound, true, false);
}

}  // namespace borvak
