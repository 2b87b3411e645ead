#pragma once
// Places a small animal (crab, frog or fish) beside the lanes now and then; a reset takes every one back.
#include "generation/creature_generator.h"

namespace borvak {

class SpookGenerator : public CreatureGenerator {
 public:
  struct Range {
    float min = 0;
    float max = 0;
  };

  // Objects.
  Template spookTemplate;
  int maxPregenSpooks = 1;
  // Position.
  float yPosition = 13;
  Range leftPosition;
  Range rightPosition;
  // Timing.
  float secBtwnSpooks = 6.1f;
  bool randomSpookTiming = true;
  float maxSecBtwnSpookRand = 2.6f;

  void CreateSpook() { CreateCreature(); }
  float NextSpookTime() const { return _nextSpookTime; }
  int GetPregenCount() const { return _pregenSpooks; }

 protected:
  const Template& CreatureTemplate() const override { return spookTemplate; }
  int PregenCap() const override { return maxPregenSpooks; }
  int& PregenCount() override { return _pregenSpooks; }
  float SpawnY() const override { return yPosition; }
  Vec2 SideRange(bool right) const override {
    const Range& r = right ? rightPosition : leftPosition;
    return {r.min, r.max};
  }
  float MeanInterval() const override { return secBtwnSpooks; }
  bool RandomTiming() const override { return randomSpookTiming; }
  float MaxDeviation() const override { return maxSecBtwnSpookRand; }
  float& NextTime() override { return _nextSpookTime; }
  bool Prepare(Entity& e, bool right) override;

 private:
  int _pregenSpooks = -1;
  float _nextSpookTime = 0;
};

}  // namespace borvak
