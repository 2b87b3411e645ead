/*
 * Passes the quit request straight to the platform's device layer.
 */
#include "widgets/quit_on_click.h"

#include "platform/device.h"

namespace borvak {

void QuitOnClick::Quit() { Device::Quit(); }

}  // namespace borvak
