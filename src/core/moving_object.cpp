#include "core/moving_object.h"

#include <new>
#include <vector>

#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/time.h"

namespace borvak {

namespace {
// Blocks of the size of a StationaryObject (subclasses are bigger and go to the heap as usual).
std::vector<void*>& SpareStationary() {
  static std::vector<void*> spare;
  return spare;
}
}  // namespace

void* StationaryObject::operator new(std::size_t size) {
  auto& spare = SpareStationary();
  if (size != sizeof(StationaryObject) || spare.empty()) return ::operator new(size);
  void* p = spare.back();
  spare.pop_back();
  return p;
}

void StationaryObject::operator delete(void* p, std::size_t size) noexcept {
  auto& spare = SpareStationary();
  // Kept only while there is room already, so that freeing never allocates.
  if (size == sizeof(StationaryObject) && spare.size() < spare.capacity()) {
    spare.push_back(p);
    return;
  }
  ::operator delete(p);
}

void StationaryObject::Reserve(std::size_t count) {
  auto& spare = SpareStationary();
  if (spare.capacity() < count) spare.reserve(count);
  while (spare.size() < count) spare.push_back(::operator new(sizeof(StationaryObject)));
}

void MovingObject::OnStep() {
  const LevelLink* level = LevelLink::Current();
  if (_active && (!level || (!level->IsBetweenWaves() && !level->IsRSDSequence()))) {
    _move = Vec2(0, moveDown ? -1.0f : 1.0f) * Time::StepLength() * speed;
    GetTransform().Translate(Vec3(_move));
  }
  PositionChanged();
}

}  // namespace borvak
