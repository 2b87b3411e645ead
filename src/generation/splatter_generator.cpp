#include "generation/splatter_generator.h"

#include "obstacles/splatter.h"
#include "platform/entity.h"

namespace borvak {

void SplatterGenerator::Pregenerate() {
  if (_pregenObjects > pregenNum) return;
  GenerateObject(template_);
  ++_pregenObjects;
}

void SplatterGenerator::Reset() {
  _timeAccum = 0;
  _nextObjectTime = secsBtwn;
  ObjectPool::Reset();
}

void SplatterGenerator::OnCreate() {
  if (!template_) active = false;
}

void SplatterGenerator::ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn) {
  fallingSpeed = fallingSpeedIn;
  secsBtwn = secsBtwnIn;
  if (maxDevIn > 0) maxDev = maxDevIn;
}

void SplatterGenerator::ConfigureSplatter(Entity& e) {
  if (Splatter* c = e.GetComponent<Splatter>()) c->SetSpeed(fallingSpeed);
}

}  // namespace borvak
