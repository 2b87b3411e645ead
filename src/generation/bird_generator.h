#pragma once
// Places a bird beside the lanes now and then; a reset takes every bird back.
#include "generation/creature_generator.h"
#include "obstacles/bird.h"

namespace borvak {

class BirdGenerator : public CreatureGeneratorOf<Bird, &Bird::ResetAndPositionBird> {
 public:
  void CreateBird() { CreateCreature(); }
};

}  // namespace borvak
