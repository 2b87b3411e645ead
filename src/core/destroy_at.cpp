/*
 * Compares the entity's height with destroyY on each physics step, then destroys or deactivates
 * it.
 */
#include "core/destroy_at.h"

#include "platform/entity.h"

namespace borvak {

void DestroyAt::OnStep() {
  const float y = _tr->Position().y;
  // Both comparisons are strict: with ABOVE and 10, a y of 10 stays and 10.1 is past.
  const bool past = destroyDirection == DestroyBorder::ABOVE ? y > destroyY : y < destroyY;
  if (!past) return;
  if (destroyType == DestroyType::DESTROY) Entity::Destroy(GetEntity());
  else GetEntity()->SetActive(false);
}

}  // namespace borvak
