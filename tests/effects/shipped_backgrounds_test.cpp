// The arcade levels' background tiles, played by the bot for ten minutes: at every frame the field's
// tiles cover the whole view with no gap between them, and the stock of tiles stays as small as it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "app/autoplay.h"
#include "effects/background_manager.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace borvak::level_test {
namespace {

class ShippedBackgroundsTest : public LevelTest {
 protected:
  void TearDown() override {
    Screen::SetSize(540, 960);
    LevelTest::TearDown();
  }
};

struct Span {
  float lo, hi;
};

// The first gap in the view's height left by the kind's active tiles; empty when they cover it.
std::string FindGap(const BackgroundManager& m, const std::string& kind, const Camera& cam) {
  std::vector<Span> spans;
  const float viewHalfW = cam.orthographicSize * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  for (const Ref<Entity>& r : *m.Stored(kind)) {
    Entity* e = r.Get();
    if (!e || !e->ActiveInHierarchy()) continue;
    const Bounds b = e->GetComponent<SpriteRenderer>()->WorldBounds();
    if (b.min.x > -viewHalfW + 1e-3f || b.max.x < viewHalfW - 1e-3f) return kind + " is narrower than the view";
    spans.push_back({b.min.y, b.max.y});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  const float camY = cam.GetTransform().Position().y;
  float covered = camY - cam.orthographicSize;
  for (const Span& s : spans) {
    if (s.lo > covered + 1e-4f && s.lo < camY + cam.orthographicSize)
      return kind + " leaves a gap from " + std::to_string(covered) + " to " + std::to_string(s.lo);
    covered = std::max(covered, s.hi);
  }
  if (covered < camY + cam.orthographicSize) return kind + " ends at " + std::to_string(covered);
  return {};
}

TEST_F(ShippedBackgroundsTest, GroundTilesCoverTheViewAtEveryFrameAndTheStockStaysSmall) {
  // Every arcade level names its two tile rows the same (the level template's).
  struct Case {
    const char* scene;
    int w, h;
    int seconds;
  } cases[] = {
      {"g_jungle", 540, 960, 600},
      {"g_river", 540, 960, 600},
      {"g_grass", 540, 960, 600},
      {"g_cliff", 540, 960, 600},
      {"g_river", 1080, 2400, 120},  // a taller phone sees more of the field
      {"g_cliff", 1080, 2400, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    SetUp();
    Screen::SetSize(c.w, c.h);
    Random::Seed(5);
    const SceneLoadResult r = World::Get().LoadScene(c.scene);
    ASSERT_TRUE(r.ok) << r.error;
    BackgroundManager* m = BackgroundManager::instance();
    ASSERT_TRUE(m);
    Autoplay bot;
    std::size_t mostStock = 0;
    int frame = 0;
    for (; frame < c.seconds * 60; ++frame) {
      bot.Frame();
      Frames(1);
      const Camera* cam = Camera::Main();
      ASSERT_TRUE(cam);
      const std::string gap = FindGap(*m, "Ground", *cam);
      ASSERT_TRUE(gap.empty()) << gap << " at frame " << frame;
      mostStock = std::max({mostStock, m->Stored("Ground")->size(), m->Stored("Detail")->size()});
      if (World::Get().ActiveSceneName() != c.scene) break;
    }
    EXPECT_EQ(frame, c.seconds * 60) << "the level ended early";
    // The source tile and its two pregenerated copies, and at most one made on demand.
    EXPECT_LE(mostStock, 4u);
    TearDown();
  }
}

}  // namespace
}  // namespace borvak::level_test
