/*
 * Finds how far down the field the lowest live entity is, and which one it is, skipping references
 * that no longer resolve.
 */
#include "generation/generator.h"

#include <algorithm>

#include "platform/entity.h"

namespace borvak {

namespace {
// Both searches start here, so an empty field reports 100 and entities higher up do not count.
constexpr float FAR_AWAY = 100;
}

float Generator::GetFarthestObjectValue() const {
  float lowest = FAR_AWAY;
  for (const Ref<Entity>& r : _onField)
    if (const Entity* e = r.Get()) lowest = std::min(lowest, e->transform.Position().y);
  return lowest;
}

Entity* Generator::GetFarthestObject() const {
  Entity* best = nullptr;
  float lowest = FAR_AWAY;
  for (const Ref<Entity>& r : _onField)
    if (Entity* e = r.Get(); e && e->transform.Position().y < lowest) {
      lowest = e->transform.Position().y;
      best = e;
    }
  // Nothing lies below the starting value: fall back to the oldest entry, which may itself resolve
  // to null.
  if (!best && !_onField.empty()) best = _onField.front().Get();
  return best;
}

}  // namespace borvak
