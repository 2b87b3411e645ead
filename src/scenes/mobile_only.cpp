/*
 * Destroys the owning entity on creation unless the platform is mobile or web.
 */
#include "scenes/mobile_only.h"

#include "platform/device.h"
#include "platform/entity.h"

namespace borvak {

void MobileOnly::OnCreate() {
  if (!Device::IsMobilePlatform() && !Device::IsWebPlatform()) Entity::Destroy(GetEntity());
}

}  // namespace borvak
