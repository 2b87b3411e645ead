#include "platform/sdl/window_fit.h"

#include <algorithm>

namespace borvak {

namespace {
// A strip this tall along the window's top, at least this wide, must lie on a display to grab the window.
constexpr int GRAB_HEIGHT = 24;
constexpr int GRAB_WIDTH = 64;

int Overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }
}  // namespace

WindowPlacement FitOnDisplays(WindowPlacement want, const std::vector<DisplayArea>& displays, int minW, int minH) {
  if (want.width <= 0 || want.height <= 0 || displays.empty()) return want;
  const DisplayArea* on = nullptr;
  for (const DisplayArea& d : displays) {
    const int across = Overlap(want.x, want.x + want.width, d.x, d.x + d.width);
    const int down = Overlap(want.y, want.y + GRAB_HEIGHT, d.y, d.y + d.height);
    if (across >= std::min(GRAB_WIDTH, want.width) && down >= std::min(GRAB_HEIGHT, want.height)) {
      on = &d;
      break;
    }
  }
  const DisplayArea& d = on ? *on : displays.front();
  WindowPlacement out = want;
  out.width = std::clamp(want.width, std::min(minW, d.width), std::max(d.width, 1));
  out.height = std::clamp(want.height, std::min(minH, d.height), std::max(d.height, 1));
  if (on) {
    // Pulled in far enough to show whole on its display.
    out.x = std::clamp(want.x, d.x, d.x + d.width - out.width);
    out.y = std::clamp(want.y, d.y, d.y + d.height - out.height);
  } else {
    out.x = d.x + (d.width - out.width) / 2;
    out.y = d.y + (d.height - out.height) / 2;
  }
  return out;
}

}  // namespace borvak
