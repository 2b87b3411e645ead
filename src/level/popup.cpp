#include "level/popup.h"

#include "core/pooled_object.h"
#include "platform/entity.h"

namespace borvak {

// A popup the popup pool made goes back to it; one made without a pool is destroyed.
void Popup::AnimationEnd() {
  if (!PooledObject::ReturnToPool(*GetEntity())) Entity::Destroy(GetEntity());
}

}  // namespace borvak
