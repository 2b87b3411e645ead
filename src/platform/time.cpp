/*
 * Checks and stores the physics step length.
 */
#include "platform/time.h"

namespace borvak {

bool Time::SetStepLength(float seconds) {
  // Negated so that NaN is refused too.
  if (!(seconds > 0)) return false;
  S().stepLength = seconds;
  return true;
}

}  // namespace borvak
