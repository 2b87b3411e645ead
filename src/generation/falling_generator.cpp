#include "generation/falling_generator.h"

#include "obstacles/falling_rock.h"
#include "platform/entity.h"

namespace borvak {

void FallingGenerator::Pregenerate() {
  if (_pregenObjects > pregenNum) return;
  GenerateObject(template_);
  ++_pregenObjects;
}

void FallingGenerator::Reset() {
  _timeAccum = 0;
  _nextObjectTime = secsBtwn;
  ObjectPool::Reset();
}

void FallingGenerator::OnCreate() {
  if (!template_) active = false;
}

void FallingGenerator::ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn) {
  fallingSpeed = fallingSpeedIn;
  secsBtwn = secsBtwnIn;
  if (maxDevIn > 0) maxDev = maxDevIn;
}

void FallingGenerator::ConfigureFallingRock(Entity& e) {
  if (FallingRock* c = e.GetComponent<FallingRock>()) c->SetSpeed(fallingSpeed);
}

}  // namespace borvak
