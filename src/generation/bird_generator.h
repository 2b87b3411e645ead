#pragma once
// Places a bird beside the lanes now and then; a reset takes every bird back.
#include "generation/creature_generator.h"

namespace borvak {

class BirdGenerator : public CreatureGenerator {
 public:
  struct Range {
    float min = 0;
    float max = 0;
  };

  // Objects.
  Template birdTemplate;
  int maxPregenBirds = 1;
  // Position.
  float yPosition = 13;
  Range leftPosition;
  Range rightPosition;
  // Timing.
  float secBtwnBirds = 6.1f;
  bool randomBirdTiming = true;
  float maxSecBtwnBirdRand = 2.6f;

  void CreateBird() { CreateCreature(); }
  float NextBirdTime() const { return _nextBirdTime; }
  int GetPregenCount() const { return _pregenBirds; }

 protected:
  const Template& CreatureTemplate() const override { return birdTemplate; }
  int PregenCap() const override { return maxPregenBirds; }
  int& PregenCount() override { return _pregenBirds; }
  float SpawnY() const override { return yPosition; }
  Vec2 SideRange(bool right) const override {
    const Range& r = right ? rightPosition : leftPosition;
    return {r.min, r.max};
  }
  float MeanInterval() const override { return secBtwnBirds; }
  bool RandomTiming() const override { return randomBirdTiming; }
  float MaxDeviation() const override { return maxSecBtwnBirdRand; }
  float& NextTime() override { return _nextBirdTime; }
  bool Prepare(Entity& e, bool right) override;

 private:
  int _pregenBirds = -1;
  float _nextBirdTime = 0;
};

}  // namespace borvak
