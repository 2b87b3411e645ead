/*
 * Checks how anchors, pivot, position and size delta become a screen rectangle, world corners and
 * a world position. Coordinates start at the bottom left, and the canvas covers the fixture's 540
 * x 960 screen. Tests change fields or the transform directly and query the rectangle straight
 * after, so they also rely on a query seeing the latest values without a frame being run.
 */
#include "platform/ui/ui_rect.h"

#include "ui_fixture.h"

namespace borvak::testing {
namespace {

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3);
  EXPECT_NEAR(r.y, want.y, 1e-3);
  EXPECT_NEAR(r.w, want.w, 1e-3);
  EXPECT_NEAR(r.h, want.h, 1e-3);
}

class UiRectTest : public UiTest {
 protected:
  UiRect* Rectangle(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size, Entity* parent = nullptr) {
    auto* r = W().CreateEntity("r", parent ? parent : canvasEntity)->AddComponent<UiRect>();
    r->anchorMin = aMin, r->anchorMax = aMax, r->pivot = pivot, r->anchoredPosition = pos, r->sizeDelta = size;
    return r;
  }
};

TEST_F(UiRectTest, AnchorsPivotAndSizePlaceTheRectangleOnTheScreen) {
  struct Case {
    const char* what;
    Vec2 aMin, aMax, pivot, pos, size;
    Rect want;
  };
  // Anchors pick a point or span in the parent, the size delta is added to that span, and the
  // pivot lands at the anchor plus the position. For "pivot off the anchor" the pivot is at (0.5 *
  // 540, 0 + 100) = (270, 100); it is the box's top-left corner, so the bottom is 100 - 40 = 60.
  const Case cases[] = {
      {"centred fixed box", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {485, 905, 50, 50}},
      {"pivot off the anchor", {.5f, 0}, {.5f, 0}, {0, 1}, {0, 100}, {40, 40}, {270, 60, 40, 40}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 520, 920}},
      {"bottom band", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 100}, {0, 10, 540, 100}},
      {"upper half moved", {0, .5f}, {1, 1}, {.5f, .5f}, {7, 0}, {0, 0}, {7, 480, 540, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiRect* r = Rectangle(c.aMin, c.aMax, c.pivot, c.pos, c.size);
    ExpectRect(r->ScreenRect(), c.want);
    EXPECT_NEAR(r->Size().x, c.want.w, 1e-3);
    EXPECT_NEAR(r->Size().y, c.want.h, 1e-3);
    // The entity's world position is the pivot in screen pixels.
    const Vec3 p = r->GetTransform().Position();
    EXPECT_NEAR(p.x, c.want.x + c.pivot.x * c.want.w, 1e-3);
    EXPECT_NEAR(p.y, c.want.y + c.pivot.y * c.want.h, 1e-3);
  }
}

TEST_F(UiRectTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRightThroughNestingAndScale) {
  UiRect* panel = Rectangle({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  Entity* group = W().CreateEntity("group", panel->GetEntity());  // no rectangle: fills the panel
  // The anchors span half the width and the full height of the 200 x 200 panel: 100 x 200 from
  // (100, 100).
  UiRect* half = Rectangle({0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}, group);
  Vec3 c[4];
  half->GetWorldCorners(c);
  EXPECT_EQ(c[0].XY(), Vec2(100, 100));
  EXPECT_EQ(c[1].XY(), Vec2(100, 300));
  EXPECT_EQ(c[2].XY(), Vec2(200, 300));
  EXPECT_EQ(c[3].XY(), Vec2(200, 100));
  EXPECT_EQ(half->ParentRect(), panel);
  EXPECT_EQ(panel->ParentRect(), nullptr);

  // Scale works around the pivot and reaches the children; sizes stay in their own units.
  panel->pivot = {.5f, .5f};
  // With the pivot now in the centre, this position keeps the panel at 100 to 300 before scaling.
  // Scaled by 2 around (200, 200) it covers 0 to 400.
  panel->anchoredPosition = {200, 200};
  panel->GetTransform().SetLocalScale({2, 2, 1});
  UiRect* dot = Rectangle({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}, panel->GetEntity());
  dot->GetWorldCorners(c);
  EXPECT_EQ(c[0].XY(), Vec2(190, 190));
  EXPECT_EQ(c[2].XY(), Vec2(210, 210));
  EXPECT_EQ(dot->Size(), Vec2(10, 10));
  ExpectRect(half->ScreenRect(), {0, 0, 200, 400});
}

TEST_F(UiRectTest, MovingTheTransformMovesTheRectangleAndStays) {
  UiRect* r = Rectangle({0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
  ExpectRect(r->ScreenRect(), {10, 10, 20, 20});
  r->GetTransform().Translate({15, -5, 0});
  ExpectRect(r->ScreenRect(), {25, 5, 20, 20});
  ExpectRect(r->ScreenRect(), {25, 5, 20, 20});  // a second layout does not move it again
  // The move was written back into the anchored position: 10 + 15 and 10 - 5.
  EXPECT_EQ(r->anchoredPosition, Vec2(25, 5));
  r->anchoredPosition = {0, 0};
  ExpectRect(r->ScreenRect(), {0, 0, 20, 20});
}

TEST_F(UiRectTest, SetSizeKeepsTheAnchorsAndTheScreenSizeDrivesStretching) {
  UiRect* band = Rectangle({0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 30});
  band->SetSize({200, 50});
  EXPECT_EQ(band->Size(), Vec2(200, 50));
  // The size delta is the wanted size minus the anchor span, which is 540 across and 0 upwards, as
  // both anchors have y = 0.
  EXPECT_EQ(band->sizeDelta, Vec2(200 - 540, 50));
  EXPECT_EQ(band->anchorMax, Vec2(1, 0));

  // Brings the horizontal delta to 0, so the width then follows the screen exactly while the
  // height stays 30.
  band->SetSize({540, 30});
  Screen::SetSize(1080, 1920);
  ExpectRect(band->ScreenRect(), {0, 0, 1080, 30});
}

TEST_F(UiRectTest, ARectangleOutsideAnyCanvasIsAFreeBoxAroundItsTransform) {
  auto* r = W().CreateEntity("loose")->AddComponent<UiRect>();
  r->sizeDelta = {10, 20};
  r->GetTransform().SetPosition({100, 100, 0});
  // The pivot keeps its default, and the result puts it in the middle: 100 - 5 and 100 - 10.
  ExpectRect(r->ScreenRect(), {95, 90, 10, 20});
  EXPECT_EQ(r->GetTransform().Position(), Vec3(100, 100, 0));
}

}  // namespace
}  // namespace borvak::testing
