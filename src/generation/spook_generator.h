#pragma once
// Places a small animal (crab, frog or fish) beside the lanes now and then; a reset takes every one back.
#include "generation/creature_generator.h"
#include "obstacles/spook.h"

namespace borvak {

class SpookGenerator : public CreatureGeneratorOf<Spook, &Spook::ResetSide> {
 public:
  void CreateSpook() { CreateCreature(); }
};

}  // namespace borvak
