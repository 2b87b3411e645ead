#pragma once
// What the generic and the lane-drop generators share: one template dropped into a random lane at random
// intervals, with the interval settings under the same names, and a few made ahead of time.
#include "generation/interval_generator.h"

namespace borvak {

class SingleTemplateGenerator : public IntervalGenerator {
 public:
  Template template_;
  float startPoint = 17.5f;
  float secsBtwn = 5;
  float maxDev = 3;
  bool randTime = true;
  int pregenNum = 4;

  void Pregenerate() override;
  // Starts the clock over and takes every handed-out object back.
  void Reset() override;

 protected:
  SingleTemplateGenerator() = default;
  const Template* NextTemplate() override { return &template_; }
  float SpawnY() const override { return startPoint; }
  float Interval() const override { return secsBtwn; }
  float Deviation() const override { return maxDev; }
  bool RandomTiming() const override { return randTime; }
  float& NextTime() override { return _nextObjectTime; }

 private:
  float _nextObjectTime = 1;
  int _pregenObjects = 0;
};

}  // namespace borvak
