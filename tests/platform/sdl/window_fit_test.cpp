// A remembered window place against the desktop as it is now.
#include <gtest/gtest.h>

#include "platform/sdl/window_fit.h"

namespace borvak {
namespace {

// The expected places follow from the display areas. Centring 400 by 700 on the first display
// gives x = (1920 - 400) / 2 = 760 and y = (1040 - 700) / 2 = 170, and pulling it in from the
// right gives x = 1920 - 400 = 1520.
TEST(WindowFit, ARememberedPlaceIsKeptWhileItFitsAndMovedOrShrunkWhenItNoLongerDoes) {
  const std::vector<DisplayArea> one{{0, 0, 1920, 1040}};
  const std::vector<DisplayArea> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
  struct Case {
    const char* name;
    WindowPlacement want;
    // A reference to one of the two vectors above, so they have to outlive the table.
    const std::vector<DisplayArea>& displays;
    WindowPlacement got;
  } cases[] = {
      {"fits", {100, 60, 540, 960}, one, {100, 60, 540, 960}},
      {"on the second display", {2000, 20, 400, 700}, two, {2000, 20, 400, 700}},
      {"second display gone: centred on the first", {2000, 20, 400, 700}, one, {760, 170, 400, 700}},
      {"title bar above the top: centred", {100, -500, 400, 700}, one, {760, 170, 400, 700}},
      {"hanging off the right: pulled in", {1700, 60, 400, 700}, one, {1520, 60, 400, 700}},
      {"taller than the display: shrunk to it", {100, 0, 600, 2000}, one, {100, 0, 600, 1040}},
      {"too small: grown to the minimum", {100, 60, 20, 30}, one, {100, 60, 135, 240}},
      {"none remembered", {0, 0, 0, 0}, one, {0, 0, 0, 0}},
  };
  // 135 by 240 is the smallest size allowed, which the 20 by 30 window grows to.
  for (const Case& c : cases) EXPECT_EQ(FitOnDisplays(c.want, c.displays, 135, 240), c.got) << c.name;
  EXPECT_EQ(FitOnDisplays({5, 6, 300, 400}, {}, 135, 240), (WindowPlacement{5, 6, 300, 400}));  // nothing to check
}

}  // namespace
}  // namespace borvak
