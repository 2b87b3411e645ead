#pragma once
// Drops falling rocks into random lanes at random intervals and gives each the wave's falling speed.
#include "generation/interval_generator.h"

namespace borvak {

class FallingGenerator : public IntervalGenerator {
 public:
  Template template_;
  float startPoint = 17.5f;
  float secsBtwn = 5;
  float maxDev = 3;
  bool randTime = true;
  int pregenNum = 4;
  float firstGenScale = 0.8f;
  float fallingSpeed = 6.5f;

  void ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn);
  void SetImmediateGen() { _timeAccum = secsBtwn * firstGenScale; }
  void ConfigureFallingRock(Entity& e);
  void Pregenerate() override;
  void Reset() override;
  void OnCreate() override;

 protected:
  const Template* NextTemplate() override { return &template_; }
  float SpawnY() const override { return startPoint; }
  float Interval() const override { return secsBtwn; }
  float Deviation() const override { return maxDev; }
  bool RandomTiming() const override { return randTime; }
  float& NextTime() override { return _nextObjectTime; }
  std::string_view SpawnKind() const override { return "falling"; }
  void Spawned(Entity& e) override { ConfigureFallingRock(e); }
 private:
  float _nextObjectTime = 1;
  int _pregenObjects = 0;
};

}  // namespace borvak
