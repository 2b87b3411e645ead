/*
 * Destroys the entity it sits on when AnimationEnd is called.
 */
#include "widgets/single_animation.h"

#include "platform/entity.h"

namespace borvak {

void SingleAnimation::AnimationEnd() { Entity::Destroy(GetEntity()); }

}  // namespace borvak
