/*
 * Switches a generator without a template off at creation and takes over the interval, speed and
 * spread of a wave.
 */
#include "generation/lane_drop_generator.h"

#include "platform/entity.h"

namespace borvak {

void LaneDropGenerator::OnCreate() {
  SingleTemplateGenerator::OnCreate();
  if (!template_) active = false;
}

void LaneDropGenerator::ConfigureDifficulty(float secsBtwnIn, float fallingSpeedIn, float maxDevIn) {
  fallingSpeed = fallingSpeedIn;
  secsBtwn = secsBtwnIn;
  // Zero or less keeps the spread set before.
  if (maxDevIn > 0) maxDev = maxDevIn;
}

}  // namespace borvak
