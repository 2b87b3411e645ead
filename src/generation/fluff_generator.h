#pragma once
// Places a tuft of grass beside the lanes now and then. A reset only restarts the clock: tufts already out
// stay on the field and scroll off.
#include "generation/creature_generator.h"
#include "obstacles/fluff.h"

namespace borvak {

class FluffGenerator : public CreatureGeneratorOf<Fluff, &Fluff::ResetAndPosition> {
 public:
  void CreateFluff() { CreateCreature(); }
  void Reset() override;
};

}  // namespace borvak
