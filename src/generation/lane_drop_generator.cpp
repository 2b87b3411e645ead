#include "generation/lane_drop_generator.h"

#include "platform/entity.h"

namespace borvak {

void LaneDropGenerator::Pregenerate() {
  if (_pregenObjects > pregenNum) return;
  GenerateObject(template_);
  ++_pregenObjects;
}

void LaneDropGenerator::Reset() {
  _timeAccum = 0;
  _nextObjectTime = secsBtwn;
  ObjectPool::Reset();
}

void LaneDropGenerator::OnCreate() {
  if (!template_) active = false;
}

void LaneDropGenerator::ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn) {
  fallingSpeed = fallingSpeedIn;
  secsBtwn = secsBtwnIn;
  if (maxDevIn > 0) maxDev = maxDevIn;
}

}  // namespace borvak
