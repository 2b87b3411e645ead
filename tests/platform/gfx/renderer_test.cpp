#include "process_temp_dir.h"
#include "platform/gfx/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace borvak
