// Small scenes rendered and compared with committed frames in tests/data/gfx. Each scene also checks a few
// pixels whose colour follows from the rules alone, so a wrong golden cannot hide a wrong rule.
#include <gtest/gtest.h>

#include "golden.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/shader_registry.h"
#include "platform/gfx/sprite_loader.h"

namespace borvak {
namespace {

constexpr int SIZE = 64;
constexpr Pixel GREY = PackRgba(64, 64, 64, 255);

Sprite Solid(Pixel c, int w = 2, int h = 2, float ppu = 1, Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite(Image(w, h, c), pivot, ppu);
}

class RendererGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override { ShaderRegistry::Reset(); }
  void TearDown() override { ShaderRegistry::Reset(); }

  Renderer renderer{SIZE, SIZE};
  // 8 pixels a world unit, world origin at the centre.
  OrthoView view = renderer.MakeView({0, 0}, 4, Color{0.25f, 0.25f, 0.25f, 1});
  DrawList world, ui;

  void Render(PostEffectChain* effects = nullptr, const std::vector<Overlay>& overlays = {}) {
    renderer.RenderFrame(view, world, effects, &ui, overlays);
  }
  Pixel At(int x, int y) const { return renderer.Frame().At(x, y); }
};

TEST_F(RendererGoldenTest, SortingOrderIsStableForEqualOrders) {
  const Sprite red = Solid(PackRgba(220, 40, 40, 255)), green = Solid(PackRgba(40, 200, 60, 255)),
               blue = Solid(PackRgba(50, 80, 230, 255)), yellow = Solid(PackRgba(240, 220, 40, 255)),
               cyan = Solid(PackRgba(40, 220, 230, 255));
  world.Add(SpriteDraw{&red, {-1, 0}, {1, 1}, 0, Color::White(), 2});
  world.Add(SpriteDraw{&green, {0, -0.5f}, {1, 1}, 0, Color::White(), 0});
  world.Add(SpriteDraw{&blue, {0.5f, 0.5f}, {1, 1}, 0, Color::White(), 1});
  world.Add(SpriteDraw{&yellow, {-1.5f, 2.5f}, {1, 1}, 0, Color::White(), 5});
  world.Add(SpriteDraw{&cyan, {-0.5f, 2}, {1, 1}, 0, Color::White(), 5});  // same order, added later: on top
  world.Add(SpriteDraw{&green, {2.5f, -2.5f}, {1, 1}, 0, Color::White(), -3});
  Render();
  EXPECT_EQ(At(28, 32), PackRgba(220, 40, 40, 255));  // red (2) over green (0) and blue (1)
  EXPECT_EQ(At(36, 30), PackRgba(50, 80, 230, 255));  // blue (1) over green (0)
  EXPECT_EQ(At(28, 14), PackRgba(40, 220, 230, 255));  // cyan after yellow at the same order
  EXPECT_EQ(At(0, 63), GREY);
  test::ExpectMatchesGolden(renderer.Frame(), "sorting");
}

TEST_F(RendererGoldenTest, TintMirroringAndRotation) {
  const SpriteResult arrow = SpriteLoader::LoadFile(std::string(BORVAK_TEST_DATA) + "/gfx/arrow.sprite");
  ASSERT_TRUE(arrow.ok) << arrow.error;
  const Sprite* a = &arrow.sprite;  // 8x6 at 4 a unit: 16x12 pixels, pivot at the bottom-left
  world.Add(SpriteDraw{a, {-3.5f, 1.5f}});                    // as drawn
  world.Add(SpriteDraw{a, {3.5f, 1.5f}, {-1, 1}});            // mirrored about its pivot: extends left
  world.Add(SpriteDraw{a, {-3.5f, -2}, {1, -1}});             // upside down: extends below the pivot
  world.Add(SpriteDraw{a, {0.5f, -2.5f}, {1, 1}, 0, Color{1, 0.5f, 0, 0.5f}});  // tinted, half transparent
  world.Add(SpriteDraw{a, {1.5f, 2}, {0.5f, 0.5f}, 90});      // small, turned a quarter counter-clockwise
  Render();
  // As drawn: the tail's red at the left of row 2, pivot (bottom-left) at screen (4, 20).
  EXPECT_EQ(At(4, 12), PackRgba(255, 0, 0, 255));
  // Mirrored: the tail is at the right, ending at the pivot x = 60.
  EXPECT_EQ(At(59, 12), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(At(44, 12), GREY);
  // Upside down: the tail rows 2-3 of 6 land 4-7 pixels below the pivot row y = 48.
  EXPECT_EQ(At(4, 53), PackRgba(255, 0, 0, 255));
  // Tinted: white x (1, 0.5, 0, 0.5) over grey.
  EXPECT_EQ(At(44, 49), BlendOver(PackRgba(255, 128, 0, 128), GREY));
  test::ExpectMatchesGolden(renderer.Frame(), "tint_flip_rotate");
}

TEST_F(RendererGoldenTest, CameraPositionAndSizeMapTheWorld) {
  view = renderer.MakeView({10, 5}, 2, Color{0.1f, 0.1f, 0.3f, 1});  // 16 pixels a unit
  const Sprite marker = Solid(PackRgba(250, 250, 250, 255), 1, 1, 4);  // a quarter unit: 4 pixels
  world.Add(SpriteDraw{&marker, {10, 5}});                            // the camera's centre
  world.Add(SpriteDraw{&marker, {9, 6}});                             // one unit left, one up
  world.Add(RectDraw{Rect{10.5f, 3.5f, 1, 0.5f}, DrawSpace::WORLD, Color{0, 1, 0, 0.5f}});
  world.Add(RectDraw{Rect{8, 3, 1, 1}, DrawSpace::WORLD, Color{1, 0.6f, 0, 1}, false});
  world.Add(LineDraw{{8, 6.9f}, {12, 4.6f}, DrawSpace::WORLD, Color{1, 0, 0, 1}});
  ui.Add(RectDraw{Rect{1, 1, 10, 6}, DrawSpace::SCREEN, Color{1, 1, 0, 1}});
  Render();
  EXPECT_EQ(At(31, 31), PackRgba(250, 250, 250, 255));
  EXPECT_EQ(At(32, 32), PackRgba(250, 250, 250, 255));
  EXPECT_EQ(At(16, 16), PackRgba(250, 250, 250, 255));
  EXPECT_EQ(At(3, 3), PackRgba(255, 255, 0, 255));
  test::ExpectMatchesGolden(renderer.Frame(), "camera");
}

TEST_F(RendererGoldenTest, RichTextColourTagsAndHiddenRest) {
  TextDraw hi;
  hi.text = "Hi <color=#FF4040>red</color>";
  hi.style.fontSize = 14;
  hi.style.align = TextAlign::CENTER;
  hi.box = {0, 2, 64, 20};
  ui.Add(hi);
  TextDraw reveal;
  reveal.text = "ab<color=#00000000>cdef</color>\n<color=#40FF40>go</color>";
  reveal.style.fontSize = 14;
  reveal.style.bold = true;
  reveal.box = {4, 24, 56, 36};
  reveal.style.verticalAlign = TextVerticalAlign::BOTTOM;
  ui.Add(reveal);
  Render();
  // Rasterisers may differ by a little at glyph edges: allow 1% of the pixels to be off by more than 24.
  test::ExpectMatchesGolden(renderer.Frame(), "rich_text", 24, SIZE * SIZE / 100);
}

TEST_F(RendererGoldenTest, ColourSeparationRunsBeforeTheInterfaceAndOverlaysAfter) {
  const Sprite bar = Solid(PackRgba(255, 255, 255, 255), 1, 8, 1);
  world.Add(SpriteDraw{&bar, {-2, 0}});
  const Sprite uiBar = Solid(PackRgba(255, 255, 255, 255), 1, 1);
  ui.Add(ImageDraw{&uiBar, Rect{44, 8, 8, 48}});  // interface: not separated
  Material sep(ShaderRegistry::COLOUR_SEPARATION);
  sep.SetFloat("_Intensity", 5);  // 5% of 64 pixels: 3
  PostEffectChain chain;
  chain.Add(&sep);
  Render(&chain);
  // The bar covers x 12..19; red moves 3 right, blue 3 left.
  EXPECT_EQ(At(10, 32), PackRgba(64, 64, 255, 255));  // grey's red and green, the bar's blue
  EXPECT_EQ(At(15, 32), PackRgba(255, 255, 255, 255));
  EXPECT_EQ(At(21, 32), PackRgba(255, 64, 64, 255));  // the bar's red
  EXPECT_EQ(At(44, 32), PackRgba(255, 255, 255, 255));
  EXPECT_EQ(At(43, 32), GREY);
  test::ExpectMatchesGolden(renderer.Frame(), "colour_separation");
}

TEST_F(RendererGoldenTest, OverlaysCoverEverythingInSubmissionOrder) {
  const Sprite white = Solid(PackRgba(255, 255, 255, 255), 4, 8, 1);
  world.Add(SpriteDraw{&white, {-2, 0}});
  ui.Add(ImageDraw{nullptr, Rect{40, 0, 24, 24}, Color{0, 0, 1, 1}});
  Image checker(2, 2, PackRgba(255, 0, 0, 255));
  checker.Set(1, 0, PackRgba(0, 0, 0, 0));
  checker.Set(0, 1, PackRgba(0, 0, 0, 0));
  Render(nullptr, {Overlay{nullptr, Color::Black(), 0.5f}, Overlay{&checker, Color::White(), 0.5f}});
  // Opacity 0.5 is 128/255: white x 127/255 under the black, then half the checker's red where it is red.
  EXPECT_EQ(At(16, 40), PackRgba(127, 127, 127, 255));  // white, clear checker square
  EXPECT_EQ(At(36, 10), PackRgba(32, 32, 32, 255));     // grey, clear checker square
  EXPECT_EQ(At(10, 10), PackRgba(191, 63, 63, 255));    // white, red checker square: 128 + 127 x 127/255
  EXPECT_EQ(At(60, 50), PackRgba(144, 16, 16, 255));    // grey, red checker square
  EXPECT_EQ(At(50, 10), PackRgba(0, 0, 127, 255));      // the interface is covered too
  test::ExpectMatchesGolden(renderer.Frame(), "overlay");
}

}  // namespace
}  // namespace borvak
