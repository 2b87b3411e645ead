#pragma once
// Drops objects into random lanes at random intervals and gives each the wave's falling speed: what the
// falling-rock and the splatter generators share. They differ only in what they tell the dropped object.
#include "generation/single_template_generator.h"

namespace borvak {

class LaneDropGenerator : public SingleTemplateGenerator {
 public:
  float firstGenScale = 0.8f;
  float fallingSpeed = 6.5f;

  void ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn);
  void SetImmediateGen() { _timeAccum = secsBtwn * firstGenScale; }
  void OnCreate() override;

 protected:
  // Hands the wave's speed to a freshly dropped object.
  virtual void ConfigureDropped(Entity& e) = 0;
  void Spawned(Entity& e) override { ConfigureDropped(e); }
};

}  // namespace borvak
