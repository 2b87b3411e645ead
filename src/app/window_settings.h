#pragma once
// The window's place on the desktop, remembered in the settings file beside the save (docs/settings.md):
// "window": {"width", "height", "x", "y"}, window units, x and y its top-left corner.
#include <string>

#include "platform/sdl/window_fit.h"

namespace borvak {

class WindowSettings {
 public:
  static constexpr const char* SETTING = "window";

  // The remembered place; width 0 when none is kept. A value that is not four whole numbers, with a
  // width and height above 0, is reported in error (file and key named) and not used.
  static WindowPlacement Load(std::string& error);
  static bool Store(const WindowPlacement& placement, std::string& error);
};

}  // namespace borvak
