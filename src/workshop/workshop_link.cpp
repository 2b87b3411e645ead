/*
 * Hands the url to Device::OpenUrl on each tap it receives.
 */
#include "workshop/workshop_link.h"

#include "platform/device.h"

namespace borvak {

void WorkshopLink::TapReceived() { Device::OpenUrl(url); }

}  // namespace borvak
