#pragma once
// Places a tuft of grass beside the lanes now and then. A reset only restarts the clock: tufts already out
// stay on the field and scroll off.
#include "generation/creature_generator.h"

namespace borvak {

class FluffGenerator : public CreatureGenerator {
 public:
  struct Range {
    float min = 0;
    float max = 0;
  };

  // Objects.
  Template fluffTemplate;
  int maxPregenFluff = 1;
  // Position.
  float yPosition = 13;
  Range leftPosition;
  Range rightPosition;
  // Timing.
  float secBtwnFluffs = 6.1f;
  bool randomFluffTiming = true;
  float maxSecBtwnFluffRand = 2.6f;

  void CreateFluff() { CreateCreature(); }
  float NextFluffTime() const { return _nextFluffTime; }
  int GetPregenCount() const { return _pregenFluffs; }
  void Reset() override;

 protected:
  const Template& CreatureTemplate() const override { return fluffTemplate; }
  int PregenCap() const override { return maxPregenFluff; }
  int& PregenCount() override { return _pregenFluffs; }
  float SpawnY() const override { return yPosition; }
  Vec2 SideRange(bool right) const override {
    const Range& r = right ? rightPosition : leftPosition;
    return {r.min, r.max};
  }
  float MeanInterval() const override { return secBtwnFluffs; }
  bool RandomTiming() const override { return randomFluffTiming; }
  float MaxDeviation() const override { return maxSecBtwnFluffRand; }
  float& NextTime() override { return _nextFluffTime; }
  bool Prepare(Entity& e, bool right) override;

 private:
  int _pregenFluffs = -1;
  float _nextFluffTime = 0;
};

}  // namespace borvak
