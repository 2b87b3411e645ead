/*
 * Feeds the pickup settings to IntervalGenerator through its hooks and keeps the next drop time
 * and the cumulative weights. NextTemplate goes through SelectPickup, so a weighted choice needs
 * OnFirstFrame to have run.
 */
#pragma once
// Drops pickups into random lanes at random intervals, chosen by their relative weights.
#include <vector>

#include "generation/interval_generator.h"

namespace borvak {

class PickupGenerator : public IntervalGenerator {
 public:
  float yStartingPoint = 15;
  float secsBtwnPickup = 4;
  float maxTimeDev = 1;
  bool randPickupTime = true;
  int maxPregenPickups = 4;
  // Makes SetActive preload the clock with secsBtwnPickup: by default 4, against a next pickup
  // time of 1.5 after a Reset.
  bool immediateGen = true;
  std::vector<Template> pickups;
  // Runs parallel to pickups; a different length leaves the choice uniform. OnFirstFrame rescales
  // it in place to sum to 1.
  std::vector<float> relativeProb;

  void SetActive(bool set) override;
  const Template* SelectPickup();
  const std::vector<float>& CumulativeProbabilities() const { return _cdfPickupProb; }
  bool UsesProbabilities() const { return _usePickupProb; }
  float NextPickupTime() const { return _nxtPickupTime; }
  void Pregenerate() override;
  void Reset() override;
  void OnFirstFrame() override;

 protected:
  const Template* NextTemplate() override { return SelectPickup(); }
  float SpawnY() const override { return yStartingPoint; }
  float Interval() const override { return secsBtwnPickup; }
  float Deviation() const override { return maxTimeDev; }
  bool RandomTiming() const override { return randPickupTime; }
  float& NextTime() override { return _nxtPickupTime; }
  bool UseTemplateRotation() const override { return false; }
  std::string_view SpawnKind() const override { return "pickup"; }

 private:
  float _nxtPickupTime = 2.5f;
  // Reset leaves this alone, so pregeneration does not start over.
  int _pregenPickups = 0;
  bool _usePickupProb = false;
  std::vector<float> _cdfPickupProb;
};

}  // namespace borvak
