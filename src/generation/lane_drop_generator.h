#pragma once
// Drops objects into random lanes at random intervals and gives each the wave's falling speed: what the
// falling-rock and the splatter generators share. They differ only in what they tell the dropped object.
#include <string_view>

#include "generation/interval_generator.h"

namespace borvak {

class LaneDropGenerator : public IntervalGenerator {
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
  void Pregenerate() override;
  void Reset() override;
  void OnCreate() override;

 protected:
  // Hands the wave's speed to a freshly dropped object.
  virtual void ConfigureDropped(Entity& e) = 0;
  const Template* NextTemplate() override { return &template_; }
  float SpawnY() const override { return startPoint; }
  float Interval() const override { return secsBtwn; }
  float Deviation() const override { return maxDev; }
  bool RandomTiming() const override { return randTime; }
  float& NextTime() override { return _nextObjectTime; }
  void Spawned(Entity& e) override { ConfigureDropped(e); }

 private:
  float _nextObjectTime = 1;
  int _pregenObjects = 0;
};

}  // namespace borvak
