#include "generation/generic_generator.h"

namespace borvak {

void GenericGenerator::Pregenerate() {
  if (_pregenObjects > pregenNum) return;
  GenerateObject(template_);
  ++_pregenObjects;
}

void GenericGenerator::Reset() {
  _timeAccum = 0;
  _nextObjectTime = secsBtwn;
  ObjectPool::Reset();
}

void GenericGenerator::OnFirstFrame() {
  if (!template_) active = false;
}

}  // namespace borvak
