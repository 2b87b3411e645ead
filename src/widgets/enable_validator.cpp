/*
 * Applies both lists once at creation; an entity in both ends inactive, because the second loop
 * runs last.
 */
#include "widgets/enable_validator.h"

#include "platform/entity.h"

namespace borvak {

void EnableValidator::OnCreate() {
  for (const Ref<Entity>& r : mustBeActive)
    if (Entity* e = r.Get(); e && !e->ActiveSelf()) e->SetActive(true);
  for (const Ref<Entity>& r : mustBeInactive)
    if (Entity* e = r.Get(); e && e->ActiveSelf()) e->SetActive(false);
}

}  // namespace borvak
