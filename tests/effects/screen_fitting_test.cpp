// The screen-fitting helpers on screens of several shapes: the default portrait frame, a taller phone, a
// square and a landscape one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../level/level_fixture.h"
#include "effects/image_slider.h"
#include "effects/ortho_resizer.h"
#include "effects/rand_screen_location.h"
#include "effects/resizer.h"
#include "effects/screen_fit_sprite.h"
#include "platform/gfx/sprite.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace borvak::level_test {
namespace {

struct ScreenSize {
  int w, h;
};
// Width over height is 0.5625, 0.45, 1 and about 1.78, so the view is narrower than it is high,
// square, and wider than it is high.
constexpr ScreenSize SCREENS[] = {{540, 960}, {1080, 2400}, {800, 800}, {1920, 1080}};

class ScreenFittingTest : public LevelTest {
 protected:
  void TearDown() override {
    // Screen keeps its size between tests, and several tests here rely on 540 x 960 without
    // setting it.
    Screen::SetSize(540, 960);
    LevelTest::TearDown();
  }
  // orthographicSize is half the visible height in world units, so the default of 10 shows 20
  // units from top to bottom.
  static Camera* MainCamera(float size = 10) {
    Entity* e = Make("Main Camera", "MainCamera");
    e->transform.SetPosition({0, 0, -10});
    auto* c = e->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  // A sprite of w x h pixels at 4 pixels a unit.
  static SpriteRenderer* Sprited(Entity* e, int w, int h) {
    auto* sr = e->AddComponent<SpriteRenderer>();
    // The pivot in the middle centres the sprite on its entity, which lets the tests compare its
    // edges with those of a centred view. At 4 pixels a unit, 48 x 80 pixels make 12 x 20 units.
    sr->sprite = AssetRef<Sprite>("test_sprite", std::make_shared<Sprite>(Image(w, h, 0xFFFFFFFFu), Vec2{0.5f, 0.5f}, 4));
    return sr;
  }
};

TEST_F(ScreenFittingTest, OrthoResizerFitsTheSpritesWidthOrHeightToTheScreen) {
  for (const ScreenSize s : SCREENS) {
    for (const auto type : {OrthoResizer::FitType::WIDTH, OrthoResizer::FitType::HEIGHT}) {
      SetUp();
      Screen::SetSize(s.w, s.h);
      Camera* cam = MainCamera();
      Entity* field = Make("Field");
      field->transform.SetLocalScale({1.5f, 2, 1});
      Sprited(field, 48, 80);  // 12 x 20 units, 18 x 40 with the scale
      Entity* e = Make("Resizer");
      // Held inactive until its fields are set: the resize happens on activation and needs
      // fitInScreen and fitType by then.
      e->SetActive(false);
      auto* r = e->AddComponent<OrthoResizer>();
      r->fitInScreen = field;
      r->fitType = type;
      e->SetActive(true);  // resizes on creation
      // Fitting the width needs size = 18 / (2 * aspect), which is 16 on the 540 x 960 screen.
      // Fitting the height gives 20 on every screen, since the aspect plays no part.
      const float aspect = static_cast<float>(s.w) / static_cast<float>(s.h);
      if (type == OrthoResizer::FitType::WIDTH) {
        EXPECT_NEAR(cam->orthographicSize * 2 * aspect, 18, 1e-3f) << s.w << "x" << s.h;  // visible width
      } else {
        EXPECT_NEAR(cam->orthographicSize * 2, 40, 1e-3f) << s.w << "x" << s.h;  // visible height
      }
      // The sprite's edges lie on the screen's.
      const Bounds b = field->GetComponent<SpriteRenderer>()->WorldBounds();
      // Camera and sprite share the same centre, so one corner on the screen's edge means that the
      // opposite edge fits too.
      const Vec3 corner = cam->WorldToScreenPoint({b.max.x, b.max.y, 0});
      if (type == OrthoResizer::FitType::WIDTH) {
        EXPECT_NEAR(corner.x, s.w, 0.01f);
      } else {
        EXPECT_NEAR(corner.y, s.h, 0.01f);
      }
      TearDown();
    }
  }
}

TEST_F(ScreenFittingTest, OrthoResizerWithoutASpriteChangesNothingAndTheLatestResizerAnswersTheTrigger) {
  Camera* cam = MainCamera(10);
  Entity* bare = Make("Bare");
  auto* first = Make("R1")->AddComponent<OrthoResizer>();
  // This entity has no sprite renderer, so there is no size to fit and the camera has to keep its
  // 10.
  first->fitInScreen = bare;
  first->OrthoResize();
  EXPECT_EQ(cam->orthographicSize, 10);

  Entity* field = Make("Field");
  Sprited(field, 45, 80);  // 11.25 units wide: the default screen's view at size 10
  Entity* e = Make("R2");
  e->SetActive(false);
  auto* second = e->AddComponent<OrthoResizer>();
  second->fitInScreen = field;
  second->resizeOnAwake = false;
  second->cameraToResize = cam;
  e->SetActive(true);
  EXPECT_EQ(cam->orthographicSize, 10);
  Screen::SetSize(1080, 2400);  // a taller phone shows the same width and more height
  // The trigger is static and has to reach the second resizer. If the first answered, its bare
  // entity would leave the size at 10; the second gives 11.25 / (2 * 0.45) = 12.5.
  OrthoResizer::TriggerOrthoResize();
  EXPECT_NEAR(cam->orthographicSize, 12.5f, 1e-4f);
}

TEST_F(ScreenFittingTest, ScreenFitSpriteStretchesTheSpriteOverTheWholeView) {
  for (const ScreenSize s : SCREENS) {
    SetUp();
    Screen::SetSize(s.w, s.h);
    Camera* cam = MainCamera(8);
    Entity* e = Make("Backdrop");
    // The depth scale of 3 is there to show that fitting touches x and y only.
    e->transform.SetLocalScale({1, 1, 3});
    Sprited(e, 10, 20);  // 2.5 x 5 units
    auto* fit = e->AddComponent<ScreenFitSprite>();
    Frames(1);  // fits on its first frame
    // Size 8 shows 16 units of height. At 540 x 960 the view is 9 units wide, so the scale becomes
    // 9 / 2.5 = 3.6 across and 16 / 5 = 3.2 up.
    const float viewW = 16.0f / static_cast<float>(s.h) * static_cast<float>(s.w);
    EXPECT_NEAR(e->transform.LocalScale().x, viewW / 2.5f, 1e-4f) << s.w << "x" << s.h;
    EXPECT_NEAR(e->transform.LocalScale().y, 16.0f / 5, 1e-4f);
    EXPECT_EQ(e->transform.LocalScale().z, 3);
    const Bounds b = e->GetComponent<SpriteRenderer>()->WorldBounds();
    const Vec3 lo = cam->WorldToScreenPoint({b.min.x, b.min.y, 0});
    const Vec3 hi = cam->WorldToScreenPoint({b.max.x, b.max.y, 0});
    EXPECT_NEAR(lo.x, 0, 0.01f);
    EXPECT_NEAR(lo.y, 0, 0.01f);
    EXPECT_NEAR(hi.x, s.w, 0.01f);
    EXPECT_NEAR(hi.y, s.h, 0.01f);
    cam->orthographicSize = 4;  // on request, for a changed view
    // Takes effect at once, without a frame. The result has to come from the sprite's unscaled 5
    // units, 8 / 5 = 1.6, and must not build on the 3.2 already set.
    fit->FitScreen();
    EXPECT_NEAR(e->transform.LocalScale().y, 8.0f / 5, 1e-4f);
    TearDown();
  }
}

TEST_F(ScreenFittingTest, ResizerSizesTheRectangleToTheScreenHeightOrWidth) {
  using FT = Resizer::FitType;
  struct Case {
    ScreenSize screen;
    FT type;
    Vec2 size;
    // True when the rectangle is fitted to the screen's height, false when to its width.
    bool height;
  } cases[] = {
      {{540, 960}, FT::Default, {100, 400}, true},  // a portrait screen's whole-number aspect is 0: always height
      {{1080, 2400}, FT::Default, {400, 100}, true},
      {{1920, 1080}, FT::Default, {400, 100}, true},  // 4 > 1
      {{1920, 1080}, FT::Default, {100, 400}, false},  // 0.25 < 1
      {{800, 800}, FT::Default, {100, 100}, false},  // 1 is not above 1
      {{540, 960}, FT::FitWidth, {200, 100}, false},
      {{1920, 1080}, FT::FitHeight, {100, 400}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Screen::SetSize(c.screen.w, c.screen.h);
    Entity* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    Entity* panel = Make("Panel", "", canvas);
    auto* pr = panel->AddComponent<UiRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    pr->sizeDelta = {0, 0};
    // An uneven parent scale, so a resizer that ignored it, or used one factor for both axes,
    // would miss the expected size.
    panel->transform.SetLocalScale({2, 0.5f, 1});
    Entity* e = Make("Image", "", panel);
    auto* rect = e->AddComponent<UiRect>();
    rect->sizeDelta = c.size;
    auto* rs = e->AddComponent<Resizer>();
    rs->fitType = c.type;
    // The choice of side is checked on its own, apart from the layout, so a failure tells which of
    // the two went wrong.
    EXPECT_EQ(Resizer::FitsHeight(c.type, c.size, c.screen.w, c.screen.h), c.height);
    Frames(1);
    const float W = static_cast<float>(c.screen.w), H = static_cast<float>(c.screen.h);
    // The fitted side takes the screen's length, the other keeps the proportions, and both are
    // divided by the parent's scale. In the first case the height is 960 / 0.5 = 1920 and the
    // width 960 / 400 * 100 / 2 = 120.
    const Vec2 want = c.height ? Vec2{H / c.size.y * c.size.x / 2, H / 0.5f} : Vec2{W / 2, W / c.size.x * c.size.y / 0.5f};
    EXPECT_NEAR(rect->Size().x, want.x, 1e-2f) << c.screen.w << "x" << c.screen.h;
    EXPECT_NEAR(rect->Size().y, want.y, 1e-2f) << c.screen.w << "x" << c.screen.h;
    // On screen, after the parent's scale, the fitted side spans the screen exactly.
    const Rect onScreen = rect->ScreenRect();
    if (c.height) {
      EXPECT_NEAR(onScreen.h, H, 0.05f);
    } else {
      EXPECT_NEAR(onScreen.w, W, 0.05f);
    }
    TearDown();
  }
}

TEST_F(ScreenFittingTest, ResizerOutsideAnInterfaceHierarchyDoesNothing) {
  // Two ways to lack a parent rectangle: no parent at all, and a parent that is a plain entity.
  // Both must leave the size as it was set.
  Entity* loose = Make("Loose");
  auto* rect = loose->AddComponent<UiRect>();
  rect->sizeDelta = {30, 40};
  loose->AddComponent<Resizer>();
  Entity* parentless = Make("Plain");
  Entity* child = Make("Child", "", parentless);  // parent without a rectangle
  auto* rect2 = child->AddComponent<UiRect>();
  rect2->sizeDelta = {30, 40};
  child->AddComponent<Resizer>();
  Frames(1);
  EXPECT_EQ(rect->Size(), Vec2(30, 40));
  EXPECT_EQ(rect2->Size(), Vec2(30, 40));
}

TEST_F(ScreenFittingTest, RandScreenLocationJumpsEveryFewFramesInsideTheScreen) {
  Camera* cam = MainCamera(10);
  // Off centre, so that the extents have to include the camera's position: vertically -2 plus or
  // minus 10, horizontally 3 plus or minus 10 * 540 / 960 = 5.625.
  cam->GetTransform().SetPosition({3, -2, -10});
  Random::Seed(11);
  Entity* e = Make("Spook");
  e->SetActive(false);
  auto* r = e->AddComponent<RandScreenLocation>();
  r->framesInLocation = 5;
  r->framesOffset = 2;
  e->SetActive(true);
  const auto& x = r->WorldExtents();
  EXPECT_NEAR(x.top, 8, 1e-4f);
  EXPECT_NEAR(x.bottom, -12, 1e-4f);
  EXPECT_NEAR(x.left, 3 - 5.625f, 1e-4f);
  EXPECT_NEAR(x.right, 3 + 5.625f, 1e-4f);
  // Far outside the view and at depth 7, so the first jump has to bring it inside and also set z
  // to 0.
  e->transform.SetPosition({100, 100, 7});
  std::vector<int> jumps;
  for (int frame = 1; frame <= 15; ++frame) {
    const Vec3 before = e->transform.Position();
    Frames(1);
    const Vec3 p = e->transform.Position();
    // A jump is recognised by the changed position alone, so the entity must stand exactly still
    // in the frames between.
    if (!(p == before)) {
      jumps.push_back(frame);
      EXPECT_EQ(p.z, 0);
      // SCREEN_EPSILON is the margin a jump has to keep from each edge of the view.
      EXPECT_GE(p.x, x.left + r->SCREEN_EPSILON);
      EXPECT_LE(p.x, x.right - r->SCREEN_EPSILON);
      EXPECT_GE(p.y, x.bottom + r->SCREEN_EPSILON);
      EXPECT_LE(p.y, x.top - r->SCREEN_EPSILON);
    }
  }
  EXPECT_EQ(jumps, (std::vector<int>{4, 9, 14}));
}

TEST_F(ScreenFittingTest, ImageSliderSlidesUntilItsEdgeMeetsTheScreensEdgeAndStops) {
  using ST = ImageSlider::SlideType;
  struct Case {
    ST type;
    Vec2 start;  // the image's bottom-left corner; it is 600 x 1000, larger than the screen
    Vec2 dir;
  } cases[] = {
      {ST::SlideRight, {-70, -20}, {1, 0}},
      {ST::SlideLeft, {10, -20}, {-1, 0}},
      {ST::SlideUp, {-30, -50}, {0, 1}},
      {ST::SlideDown, {-30, 10}, {0, -1}},
  };
  for (const Case& c : cases) {
    SetUp();
    Screen::SetSize(540, 960);
    Entity* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    Entity* e = Make("Image", "", canvas);
    auto* rect = e->AddComponent<UiRect>();
    // With anchors and pivot at the bottom left, anchoredPosition is the image's bottom-left
    // corner in screen pixels.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = c.start;
    rect->sizeDelta = {600, 1000};
    auto* slider = e->AddComponent<ImageSlider>();
    slider->slideType = c.type;
    slider->slideSpeed = 2;
    const float perFrame = FRAME * 2 * ImageSlider::PIXELS_PER_SECOND;
    // One frame runs before the first position is taken, so that the steps are measured on a
    // slider that has already started.
    Frames(1);
    Vec3 last = e->transform.Position();
    int frames = 1;
    // The limit turns a slider that never stops into a failed assertion below instead of an
    // endless loop.
    for (; frames < 2000 && !slider->Stopped(); ++frames) {
      Frames(1);
      const Vec3 p = e->transform.Position();
      // The frame in which it stops is exempt from the full-step check; only the bounds on the
      // final position apply to it.
      if (!slider->Stopped()) {
        EXPECT_NEAR((p - last).Length(), perFrame, 1e-3f);
      }
      last = p;
    }
    ASSERT_TRUE(slider->Stopped()) << static_cast<int>(c.type);
    // The edge crossed the screen's by at most one step, and nothing moves after.
    Vec3 k[4];
    rect->GetWorldCorners(k);
    // How far the trailing edge has come inside the screen. The corners run from bottom left (0)
    // to top left (1) and top right (2), so each direction reads the edge opposite to its
    // movement.
    const float past = c.type == ST::SlideRight  ? k[0].x
                       : c.type == ST::SlideLeft ? 540 - k[2].x
                       : c.type == ST::SlideUp   ? k[0].y
                                                 : 960 - k[1].y;
    EXPECT_GT(past, 0);
    EXPECT_LE(past, perFrame + 1e-3f);
    Frames(10);
    EXPECT_EQ(e->transform.Position(), last);
    TearDown();
  }
}

TEST_F(ScreenFittingTest, ADefaultSliderStaysAndAnUnclampedOneKeepsGoing) {
  Entity* canvas = Make("Canvas");
  canvas->AddComponent<Canvas>();
  Entity* still = Make("Still", "", canvas);
  still->AddComponent<UiRect>();
  // Left with its default slide type, which must not move the image at all.
  still->AddComponent<ImageSlider>();
  Entity* free = Make("Free", "", canvas);
  free->AddComponent<UiRect>()->sizeDelta = {50, 50};
  auto* s = free->AddComponent<ImageSlider>();
  s->slideType = ImageSlider::SlideType::SlideUp;
  s->clampSlide = false;
  Frames(1);
  const Vec3 a = still->transform.Position(), b = free->transform.Position();
  Frames(600);
  EXPECT_EQ(still->transform.Position(), a);
  // The distance has no speed factor, so this counts on slideSpeed being 1 by default. The
  // tolerance is wide because rounding adds up over 600 steps.
  EXPECT_NEAR(free->transform.Position().y - b.y, 600 * FRAME * ImageSlider::PIXELS_PER_SECOND, 0.1f);
  EXPECT_FALSE(s->Stopped());
}

}  // namespace
}  // namespace borvak::level_test
