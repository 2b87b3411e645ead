#pragma once
// Where a remembered window may go back to: the desktop can have changed since (a display unplugged, a
// smaller resolution). No SDL here, so it is tested without a display.
#include <vector>

namespace borvak {

// A window's place on the desktop, in the desktop's window units (x, y its top-left corner); a width of 0
// means none.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;  // a display's usable part
};

// The remembered place, made to fit: at least minW x minH and at most the display it is on; kept where it
// was when its top strip (where a title bar is grabbed) is on a display, only pulled in to show whole there,
// otherwise centred on the first display.
// With no remembered place, or no display to check against, the place given is returned as it is.
WindowPlacement FitOnDisplays(WindowPlacement want, const std::vector<DisplayArea>& displays, int minW, int minH);

}  // namespace borvak
