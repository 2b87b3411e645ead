/*
 * Makes objects of one template ahead of play; after a Reset the next drop time is secsBtwn, not
 * the initial 1.
 */
#include "generation/single_template_generator.h"

namespace borvak {

void SingleTemplateGenerator::Pregenerate() {
  if (_pregenObjects > pregenNum) return;
  GenerateObject(template_);
  ++_pregenObjects;
}

void SingleTemplateGenerator::Reset() {
  _timeAccum = 0;
  _nextObjectTime = secsBtwn;
  ObjectPool::Reset();
}

}  // namespace borvak
