#include "process_temp_dir.h"
#include "platform/gfx/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "platform/gfx/png_file.h"

namespace borvak {
namespace {

TEST(RendererTest, FrameIsPortraitByDefaultAndSavesAsPng) {
  Renderer r;
  EXPECT_EQ(r.Width(), 540);
  EXPECT_EQ(r.Height(), 960);
  r.Resize(5, 3);
  r.Clear(Color{1, 0.5f, 0, 1});
  r.Frame().Set(4, 2, PackRgba(1, 2, 3, 4));
  const std::string path = ::borvak_test::ProcessTempDir() + "borvak_frame.png";
  const SaveResult saved = r.SavePng(path);
  ASSERT_TRUE(saved.ok) << saved.error;
  const ImageResult back = PngFile::Load(path);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.image, r.Frame());

  const SaveResult bad = r.SavePng("/nonexistent-dir/x.png");
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("/nonexistent-dir/x.png"), std::string::npos);
}

// Draws far outside the frame, of zero or absurd size, or with non-finite numbers draw nothing and do not crash.
TEST(RendererTest, DegenerateRequestsDrawNothing) {
  Renderer r(16, 16);
  const OrthoView view = r.MakeView({0, 0}, 1);
  const Sprite s(Image(2, 2, PackRgba(255, 255, 255, 255)), {0.5f, 0.5f}, 1);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  const SpriteDraw sprites[] = {
      {&s, {1e9f, 0}}, {&s, {0, 0}, {0, 1}}, {&s, {nan, 0}}, {&s, {0, 0}, {inf, 1}},
      {&s, {5e8f, 0}, {1, 1}, 45}, {nullptr, {0, 0}},
  };
  DrawList list;
  for (const SpriteDraw& d : sprites) list.Add(d);
  list.Add(RectDraw{Rect{nan, 0, 5, 5}, DrawSpace::SCREEN});
  list.Add(RectDraw{Rect{0, 0, -5, 5}, DrawSpace::SCREEN, Color::White(), false});
  list.Add(LineDraw{{-1e9f, -1e9f}, {-1e9f + 1, 1e9f}, DrawSpace::SCREEN});
  TextDraw t;
  t.text = "x";
  t.box = {nan, 0, 10, 10};
  list.Add(t);
  r.RenderFrame(view, list, nullptr, nullptr, {});
  const Image& f = r.Frame();
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) lit += f.At(x, y) != PackRgba(0, 0, 0, 255);
  EXPECT_EQ(lit, 0);

  // A rotation that is not a number counts as none.
  const Sprite small(Image(1, 1, PackRgba(255, 255, 255, 255)), {0.5f, 0.5f}, 4);
  r.Clear(Color::Black());
  r.Draw(SpriteDraw{&small, {0, 0}, {1, 1}, nan}, view);
  const Image turned = r.Frame();
  r.Clear(Color::Black());
  r.Draw(SpriteDraw{&small, {0, 0}}, view);
  EXPECT_EQ(turned, r.Frame());
}

TEST(RendererTest, InterfaceImagesStretchMirrorAndClip) {
  Renderer r(8, 4);
  Image img(2, 1);
  img.Set(0, 0, PackRgba(255, 0, 0, 255));
  img.Set(1, 0, PackRgba(0, 0, 255, 255));
  const Sprite s(img);
  r.Clear(Color::Black());
  r.Draw(ImageDraw{&s, Rect{0, 0, 8, 2}});
  r.Draw(ImageDraw{&s, Rect{-4, 2, 8, 2}, Color::White(), true});  // mirrored, half off the left edge
  EXPECT_EQ(r.Frame().At(3, 0), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(r.Frame().At(4, 1), PackRgba(0, 0, 255, 255));
  EXPECT_EQ(r.Frame().At(0, 2), PackRgba(255, 0, 0, 255));  // mirrored: the red half is now on the right
  EXPECT_EQ(r.Frame().At(3, 3), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(r.Frame().At(4, 3), PackRgba(0, 0, 0, 255));
}

// A frame is drawn band by band, the interface into each band right after the world, with fills laid together,
// column maps made once and what an opaque request covers left undrawn; it must be the frame drawing each
// request alone, in order, would give.
TEST(RendererTest, BandedListMatchesEachRequestDrawnAlone) {
  Renderer banded(48, 200), alone(48, 200);  // four bands, the last one short
  const OrthoView view = banded.MakeView({0, 0}, 10, Color{0.2f, 0.3f, 0.4f, 1});
  Image stripes(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) stripes.Set(x, y, PackRgba(40 * x, 50 * y, 200, 255));
  const Sprite ground(stripes, {0.5f, 0.5f}, 0.2f);  // 30 x 25 world units: wider than the view, 1.6 of its height
  Image holed = stripes;
  holed.Set(2, 2, 0);
  const Sprite sieve(holed, {0.5f, 0.5f}, 0.5f);  // as wide, but see-through at one pixel: hides nothing
  Image dot(3, 3, PackRgba(250, 240, 10, 255));
  dot.Set(0, 0, PackRgba(250, 240, 10, 90));
  const Sprite critter(dot, {0.5f, 0.5f}, 3);

  // The world, and an interface drawn over it in the same bands.
  DrawList world, ui;
  world.Add(RectDraw{Rect{-5, -10, 10, 20}, DrawSpace::WORLD, Color{1, 0, 0, 1}});  // under the ground
  world.Add(SpriteDraw{&ground, {0, 4}});                                           // covers the upper bands
  world.Add(SpriteDraw{&critter, {1, 2}, {-1, 1}});
  world.Add(RectDraw{Rect{-3, -6, 4, 3}, DrawSpace::WORLD, Color{0, 1, 1, 0.3f}});
  world.Add(SpriteDraw{&sieve, {0, -7}, {-1, 1}});
  ui.Add(ImageDraw{nullptr, Rect{0, 0, 48, 200}, Color{0, 0, 0, 0.5f}});
  ui.Add(ImageDraw{&critter, Rect{3, 70, 30, 20}, Color{1, 1, 1, 0.8f}});  // between two fills in one band only
  ui.Add(ImageDraw{nullptr, Rect{0, 0, 48, 200}, Color{0, 0, 0, 0.69f}});
  ui.Add(ImageDraw{nullptr, Rect{4.4f, 30.6f, 40, 150}, Color{0.12f, 0.2f, 0.14f, 0.91f}});
  ui.Add(RectDraw{Rect{10, 100, 20, 60}, DrawSpace::SCREEN, Color{1, 1, 1, 0.5f}, false});  // an outline parts fills
  ui.Add(ImageDraw{nullptr, Rect{8, 120, 30, 70}, Color{0.9f, 0.1f, 0.1f, 0.4f}});
  ui.Add(ImageDraw{nullptr, Rect{0, 150, 48, 30}, Color{0.1f, 0.9f, 0.1f, 1}});
  ui.Add(ImageDraw{nullptr, Rect{5, 155, 10, 10}, Color{1, 1, 1, 0.25f}});

  banded.RenderFrame(view, world, nullptr, &ui, {});
  alone.Clear(view.background);
  for (const DrawList* list : {&world, &ui})
    for (const DrawList::Item* item : list->Sorted()) std::visit([&](const auto& d) {
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, ImageDraw>) alone.Draw(d);
        else alone.Draw(d, view);
      }, *item);
  ASSERT_EQ(banded.Frame(), alone.Frame());
  EXPECT_NE(banded.Frame().At(24, 10), banded.Frame().At(24, 190));  // the fixture draws different things
  // Without the interface, the mirrored sieve shows its fourth column left of the middle and its hole right of it.
  banded.RenderFrame(view, world, nullptr, nullptr, {});
  EXPECT_EQ(banded.Frame().At(10, 170), stripes.At(3, 2));
  EXPECT_NE(banded.Frame().At(40, 170), stripes.At(2, 2));
}

}  // namespace
}  // namespace borvak
