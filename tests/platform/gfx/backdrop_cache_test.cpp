#include "platform/gfx/backdrop_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gfx/renderer.h"

namespace borvak {
namespace {

// A paused screen: a world, a dimming fill, a panel and a label over it.
struct StillScreen {
  Sprite ground{Image(4, 4, PackRgba(30, 120, 40, 255)), {0.5f, 0.5f}, 0.2f};
  Sprite critter{Image(2, 2, PackRgba(200, 80, 60, 255)), {0.5f, 0.5f}, 1};
  Vec2 critterAt{1, 2};
  Color background{0.1f, 0.1f, 0.2f, 1};
  Color dim{0, 0, 0, 0.5f};
  std::string label = "PAUSED";
  float buttonX = 10;

  void Submit(DrawList& world, DrawList& ui) const {
    world.Clear();
    world.Add(SpriteDraw{&ground, {0, 0}});
    world.Add(SpriteDraw{&critter, critterAt});
    ui.Clear();
    ui.Add(ImageDraw{nullptr, Rect{0, 0, 60, 100}, dim});
    TextDraw t;
    t.text = label;
    t.box = {0, 10, 60, 30};
    ui.Add(t);
    ui.Add(ImageDraw{nullptr, Rect{buttonX, 60, 30, 20}, Color{0.2f, 0.5f, 0.2f, 1}});
  }
};

Image DrawnAfresh(const StillScreen& screen) {
  Renderer r(60, 100);
  DrawList world, ui;
  screen.Submit(world, ui);
  r.RenderFrame(r.MakeView({0, 0}, 5, screen.background), world, nullptr, &ui, {});
  return r.Frame();
}

// However long a screen stands still and whatever then changes, each frame is the one a fresh renderer draws.
TEST(BackdropCache, AStillScreenIsDrawnFromItsCopyUntilSomethingChanges) {
  const std::vector<std::pair<const char*, std::function<void(StillScreen&)>>> changes = {
      {"a world sprite moves", [](StillScreen& s) { s.critterAt.x += 0.5f; }},
      {"a world sprite's pixels change in place", [](StillScreen& s) {
         s.critter.Assign(Image(2, 2, PackRgba(20, 80, 200, 255)), {0.5f, 0.5f}, 1);
       }},
      {"the background changes", [](StillScreen& s) { s.background.r = 0.6f; }},
      {"a kept fill changes", [](StillScreen& s) { s.dim.a = 0.7f; }},
      {"a label's text changes in its own storage", [](StillScreen& s) { s.label[0] = 'C'; }},
      {"a request after the kept ones moves", [](StillScreen& s) { s.buttonX = 20; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    StillScreen screen;
    Renderer r(60, 100);
    DrawList world, ui;
    for (int frame = 0; frame < 8; ++frame) {
      if (frame == 5) change(screen);
      screen.Submit(world, ui);
      r.RenderFrame(r.MakeView({0, 0}, 5, screen.background), world, nullptr, &ui, {});
      ASSERT_EQ(r.Frame(), DrawnAfresh(screen)) << "frame " << frame;
      r.Frame().Set(0, 0, PackRgba(255, 0, 255, 255));  // what an overlay leaves must not reach the next frame
    }
  }
}

// The copy is made once the requests have repeated, of what stayed the same; a frame with effects keeps none.
TEST(BackdropCache, KeepsWhatRepeatsOnlyOnceItHasRepeated) {
  StillScreen screen;
  DrawList world, ui;
  screen.Submit(world, ui);
  const OrthoView view = Renderer(60, 100).MakeView({0, 0}, 5);
  BackdropCache cache;
  EXPECT_FALSE(cache.Next(view, world, &ui, true).save);  // nothing to compare with yet
  EXPECT_FALSE(cache.Next(view, world, &ui, true).save);  // repeated once
  const BackdropCache::Plan save = cache.Next(view, world, &ui, true);
  ASSERT_TRUE(save.save);
  EXPECT_EQ(save.saveAt, 3u);
  cache.Save(Image(60, 100));
  const BackdropCache::Plan reuse = cache.Next(view, world, &ui, true);
  EXPECT_TRUE(reuse.reuse);
  EXPECT_EQ(reuse.uiFrom, 3u);

  screen.buttonX = 20;  // the last request now changes every frame: the two before it are kept
  screen.Submit(world, ui);
  EXPECT_FALSE(cache.Next(view, world, &ui, true).reuse);
  screen.buttonX = 21;
  screen.Submit(world, ui);
  const BackdropCache::Plan again = cache.Next(view, world, &ui, true);
  ASSERT_TRUE(again.save);
  EXPECT_EQ(again.saveAt, 2u);

  for (int i = 0; i < 4; ++i) {
    const BackdropCache::Plan withEffects = cache.Next(view, world, &ui, false);
    EXPECT_FALSE(withEffects.reuse || withEffects.save);
  }
}

}  // namespace
}  // namespace borvak
