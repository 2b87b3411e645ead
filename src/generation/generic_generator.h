#pragma once
// Drops its one template into a random lane at random intervals.
#include "generation/interval_generator.h"

namespace borvak {

class GenericGenerator : public IntervalGenerator {
 public:
  Template template_;
  float startPoint = 17.5f;
  float secsBtwn = 5;
  float maxDev = 3;
  bool randTime = true;
  int pregenNum = 4;

  void Pregenerate() override;
  void Reset() override;
  void OnFirstFrame() override;

 protected:
  const Template* NextTemplate() override { return &template_; }
  float SpawnY() const override { return startPoint; }
  float Interval() const override { return secsBtwn; }
  float Deviation() const override { return maxDev; }
  bool RandomTiming() const override { return randTime; }
  float& NextTime() override { return _nextObjectTime; }
  std::string_view SpawnKind() const override { return "generic"; }

 private:
  float _nextObjectTime = 1;
  int _pregenObjects = 0;
};

}  // namespace borvak
