/*
 * Hands whatever begins contact to Veritably::CleanupObject, with no check of its tag here.
 */
#include "core/destroy_on_contact.h"

#include "core/veritably.h"
#include "platform/physics.h"

namespace borvak {

void DestroyOnContact::OnContactBegin(Collider& other) { Veritably::CleanupObject(other.GetEntity()); }

}  // namespace borvak
