/*
 * Applies fixed frame-rate, sleep and rotation settings to the device on creation and keeps no
 * state.
 */
#include "scenes/startup_manager.h"

#include "platform/device.h"
#include "platform/time.h"

namespace borvak {

void StartupManager::OnCreate() {
  Time::SetTargetFrameRate(60);
  Time::SetVSyncCount(1);
  Device::SetNeverSleep(true);
  // Automatic rotation is what gives the four flags below their effect: they narrow it to the two
  // portrait positions.
  Device::SetOrientation(ScreenOrientation::AUTO_ROTATION);
  Device::SetAutorotate(ScreenOrientation::LANDSCAPE_LEFT, false);
  Device::SetAutorotate(ScreenOrientation::LANDSCAPE_RIGHT, false);
  Device::SetAutorotate(ScreenOrientation::PORTRAIT_UPSIDE_DOWN, true);
  Device::SetAutorotate(ScreenOrientation::PORTRAIT, true);
}

}  // namespace borvak
