#include "platform/gfx/ortho_view.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

OrthoView View() {
  OrthoView v;
  v.position = {2, -3};
  v.orthographicSize = 4;  // 8 world units over 960 pixels: 120 pixels a unit
  v.screenWidth = 540;
  v.screenHeight = 960;
  return v;
}

TEST(OrthoViewTest, MapsTheCameraToTheCentreAndWorldUpToScreenUp) {
  const OrthoView v = View();
  EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 120);
  EXPECT_EQ(v.WorldToScreen(Vec2{2, -3}), (Vec2{270, 480}));
  EXPECT_EQ(v.WorldToScreen(Vec2{3, -2}), (Vec2{390, 360}));  // right and up in the world: right and up on screen
  EXPECT_EQ(v.ScreenToWorld(Vec2{0, 0}), (Vec2{2 - 2.25f, -3 + 4}));  // top-left corner of the frame
  const Rect visible = v.VisibleWorld();
  EXPECT_FLOAT_EQ(visible.x, -0.25f);
  EXPECT_FLOAT_EQ(visible.y, -7);
  EXPECT_FLOAT_EQ(visible.w, 4.5f);
  EXPECT_FLOAT_EQ(visible.h, 8);
}

TEST(OrthoViewTest, ScreenAndWorldRoundTrip) {
  const OrthoView v = View();
  const Vec2 points[] = {{0, 0}, {539.5f, 959.5f}, {123.25f, 777}, {-50, 2000}};
  for (Vec2 s : points) {
    const Vec2 back = v.WorldToScreen(v.ScreenToWorld(s));
    EXPECT_NEAR(back.x, s.x, 1e-3f);
    EXPECT_NEAR(back.y, s.y, 1e-3f);
  }
}

TEST(OrthoViewTest, WorldRectBecomesTopLeftScreenRect) {
  const Rect r = View().WorldToScreen(Rect{2, -3, 1, 0.5f});  // from the centre, one unit right, half up
  EXPECT_FLOAT_EQ(r.x, 270);
  EXPECT_FLOAT_EQ(r.y, 420);
  EXPECT_FLOAT_EQ(r.w, 120);
  EXPECT_FLOAT_EQ(r.h, 60);
}

}  // namespace
}  // namespace borvak
