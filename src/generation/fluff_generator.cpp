/*
 * Makes the next tuft due 0.1 seconds after a reset.
 */
#include "generation/fluff_generator.h"

namespace borvak {

void FluffGenerator::Reset() {
  _timeAccum = 0;
  _nextTime = 0.1f;
}

}  // namespace borvak
