/*
 * Destroys the whole entity, so its other components go too.
 */
#include "effects/test_button.h"

#include "platform/entity.h"

namespace borvak {

void TestButton::OnFirstFrame() { Entity::Destroy(GetEntity()); }

}  // namespace borvak
