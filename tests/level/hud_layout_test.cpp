// The arcade levels' HUD as a player sees it at wave 100 with a four-digit timer: the score, the timer, the
// wave label, the progress marker, the pause button, the incoming-lane warnings, the wave-clear and game-over
// banners and the line under GAME OVER never cover one another. Each level is played from wave 100 until
// warnings are up, then lost; the frame is also written as a PNG beside the test's scratch files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dynamic_register.h"
#include "level/game_over_reason.h"
#include "level/timer.h"
#include "level_fixture.h"
#include "platform/gfx/renderer.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "process_temp_dir.h"

namespace borvak::level_test {
namespace {

// One thing on the HUD at one moment. The name labels failure messages and also selects the
// exemptions in the pair check, so renaming a piece can change what is checked.
struct Piece {
  std::string name;
  Rect r;  // screen pixels, origin bottom left
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and one starting at x 10 are apart. A rectangle of no size strictly inside another still
// counts as overlapping.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A failed lookup is recorded without ending the test, and the caller then goes on with whatever
// the rectangle holds.
Rect RectOf(const std::string& name) {
  Rect r;
  EXPECT_TRUE(UiRect::ScreenRectOf(World::Get().Find(name), r)) << name;
  return r;
}

// The part of a label's rectangle its text covers: the laid-out lines, placed by the label's alignment.
Rect InkOf(const std::string& name, const std::string& text) {
  Entity* e = World::Get().Find(name);
  const UiText* label = e ? e->GetComponent<UiText>() : nullptr;
  if (!label) {
    ADD_FAILURE() << name << " has no label";
    return {};
  }
  const Rect box = RectOf(name);
  // Laid out at the box's width, cut to whole pixels, so the lines wrap as they would in the
  // label. The result may be taller than the box, and the returned rectangle then reaches past it.
  const TextLayout layout = TextRenderer::Shared().Layout(text, label->Style(), static_cast<int>(box.w));
  const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  float x = box.x;
  if (label->alignment == TextAlign::CENTER) x += (box.w - w) / 2;
  if (label->alignment == TextAlign::RIGHT) x += box.w - w;
  // The origin is at the bottom, so text aligned to the top hangs down from the box's upper edge.
  // For a box at y 100, 50 high, with text 20 high, y is 130 at the top, 115 in the middle and 100
  // at the bottom.
  float y = box.y + box.h - h;
  if (label->verticalAlignment == TextVerticalAlign::MIDDLE) y = box.y + (box.h - h) / 2;
  if (label->verticalAlignment == TextVerticalAlign::BOTTOM) y = box.y;
  return {x, y, w, h};
}

// Grown about its centre: the progress marker pulses to 1.6 times its size.
Rect Grown(Rect r, float k) {
  // Half of the growth goes to each side. A 20 x 10 rectangle at (100, 100) grown by 1.6 becomes
  // 32 x 16 at (94, 97), with its centre still at (110, 105).
  return {r.x - r.w * (k - 1) / 2, r.y - r.h * (k - 1) / 2, r.w * k, r.h * k};
}

// Finds the warnings now showing among the direct children of the dynamic container and turns
// their world bounds into screen rectangles. Without that container or a main camera the list is
// empty, which the test notices by counting the warnings it saw.
std::vector<Piece> Warnings() {
  std::vector<Piece> out;
  Entity* dynamic = World::Get().Find("_Dynamic");
  const Camera* cam = Camera::Main();
  if (!dynamic || !cam) return out;
  const OrthoView view = cam->View();
  for (Entity* e : dynamic->Children()) {
    if (!e->ActiveInHierarchy() || e->name.find("warning_indicator") == std::string::npos) continue;
    const SpriteRenderer* sr = e->GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) continue;
    const Bounds b = sr->WorldBounds();
    const Rect s = view.WorldToScreen(Rect{b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y});
    // The camera's view measures y from the top, the HUD rectangles from the bottom. On a screen
    // 800 high, a sprite 30 high at y 50 from the top lies at y 720 here.
    out.push_back({"warning", {s.x, static_cast<float>(Screen::Height()) - s.y - s.h, s.w, s.h}});
  }
  return out;
}

// The start wave is static and outlives a world reset, so TearDown puts it back to 1; later tests
// in the same process would otherwise begin at wave 100.
class HudLayout : public LevelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    GameManager::SetStartWave(1);
    LevelTest::TearDown();
  }
};

TEST_P(HudLayout, NothingCoversAnythingElseAtWave100WithFourDigitsOnTheTimer) {
  const std::string level = GetParam();
  GameManager::SetStartWave(100);
  ASSERT_TRUE(World::Get().LoadScene(std::string(BORVAK_ASSET_DIR) + "/scenes/" + level + ".json").ok);
  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);
  // Waits out the start animation, for at most 600 frames or 10 seconds.
  for (int i = 0; i < 600 && gm->State() != GameManager::GameState::GAMEPLAY; ++i) Frames();
  ASSERT_EQ(gm->State(), GameManager::GameState::GAMEPLAY);
  Timer::SetTimer(1006);
  EXPECT_EQ(World::Get().Find("WaveLabel")->GetComponent<UiText>()->text, "W\nA\nV\nE\n\n1\n0\n0");

  const GameOverReason* reason = World::Get().Find("GameOverReason")->GetComponent<GameOverReason>();
  // Picks the line with the widest drawn text, which need not be the one with the most characters,
  // so that the layout is checked against the worst case whatever the label shows now.
  std::string longestReason;
  for (const std::string* t : {&reason->timeText, &reason->edgeText, &reason->gooText, &reason->bossText})
    if (InkOf("GameOverReason", *t).w > InkOf("GameOverReason", longestReason).w) longestReason = *t;
  int warningsSeen = 0;
  // At most 40 looks, 9 frames apart, make 360 frames or 6 seconds. A timer falling from 1006 by
  // one a second therefore keeps its four digits throughout.
  for (int look = 0; look < 40 && gm->State() == GameManager::GameState::GAMEPLAY; ++look) {
    const std::string timer = World::Get().Find("TimerLabel")->GetComponent<UiText>()->text;
    ASSERT_EQ(timer.size(), 4u) << timer;
    std::vector<Piece> pieces = {
        {"score", InkOf("ScoreLabel", World::Get().Find("ScoreLabel")->GetComponent<UiText>()->text)},
        {"timer", InkOf("TimerLabel", timer)},
        {"wave label", InkOf("WaveLabel", "W\nA\nV\nE\n\n1\n0\n0")},
        {"progress marker", Grown(RectOf("ProgressMarker"), 1.6f)},
        {"pause button", RectOf("ButtonPause")},
        {"wave clear banner", RectOf("WaveClearBanner")},
        {"game over banner", RectOf("GameOverBanner")},
        {"game over reason", InkOf("GameOverReason", longestReason)},
    };
    const std::vector<Piece> warnings = Warnings();
    warningsSeen = std::max(warningsSeen, static_cast<int>(warnings.size()));
    pieces.insert(pieces.end(), warnings.begin(), warnings.end());
    // Whole on the screen: a label taller than the screen's room (the wave's three digits) would lose lines.
    const float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    for (const Piece& p : pieces) {
      // Warnings are left out of this check only; they still take part in the pair check below.
      if (p.name == "warning") continue;
      EXPECT_TRUE(p.r.x >= 0 && p.r.y >= 0 && p.r.x + p.r.w <= sw && p.r.y + p.r.h <= sh)
          << level << ": " << p.name << " (" << p.r.x << ", " << p.r.y << ", " << p.r.w << " x " << p.r.h
          << ") leaves the screen";
    }
    // Takes each pair once, with the earlier piece as a. Eight fixed pieces and two warnings give
    // 45 pairs.
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        const Piece &a = pieces[i], &b = pieces[j];
        const bool bothBanners = a.name.find("banner") != std::string::npos && b.name.find("banner") != std::string::npos;
        const bool bothWarnings = a.name == "warning" && b.name == "warning";
        // Relies on both banners standing before the reason in the list; the reversed order is not
        // matched here.
        const bool reasonOnItsBanner = (a.name == "game over banner" && b.name == "game over reason") ||
                                       (a.name == "wave clear banner" && b.name == "game over reason");
        if (bothBanners || bothWarnings || reasonOnItsBanner) continue;
        EXPECT_FALSE(Overlap(a.r, b.r)) << level << ": " << a.name << " (" << a.r.x << ", " << a.r.y << ", " << a.r.w
                                        << " x " << a.r.h << ") covers " << b.name << " (" << b.r.x << ", " << b.r.y
                                        << ", " << b.r.w << " x " << b.r.h << ")";
      }
    Frames(9);
  }
  // Without this, a run in which no warning appeared would pass with that part unchecked.
  EXPECT_GT(warningsSeen, 0) << level << ": no warning came up to check";

  Screen::SetDrawingEnabled(true);
  RenderSystem::RenderFrame();
  // The level's name is part of the file name, so the four runs do not overwrite one another's
  // picture.
  Screen::GetRenderer().SavePng(::borvak_test::ProcessTempDir() + "/hud_" + level + "_wave100.png");

  // Lost: the line under GAME OVER says why.
  Timer::SetTimer(1);
  // Allows 300 frames, or 5 seconds, for the last second to run out. If the level was already lost
  // during the looks, the loop ends at once, and the final comparison still holds because it asks
  // for the actual cause.
  for (int i = 0; i < 300 && gm->State() != GameManager::GameState::GAMEOVER; ++i) Frames();
  ASSERT_EQ(gm->State(), GameManager::GameState::GAMEOVER);
  Frames();
  const std::string shown = World::Get().Find("GameOverReason")->GetComponent<UiText>()->text;
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, reason->TextFor(gm->LossReason()));
}

// Each value is the name of a scene file without its extension.
INSTANTIATE_TEST_SUITE_P(ArcadeLevels, HudLayout, ::testing::Values("g_jungle", "g_river", "g_grass", "g_cliff"));

TEST(GameOverReasonText, EachCauseOfLossHasItsLineAndOtherCausesNone) {
  // A plain object outside any world, so these are the built-in texts and not those a scene may
  // set.
  const GameOverReason words;
  EXPECT_EQ(words.TextFor("time"), "Time ran out");
  EXPECT_EQ(words.TextFor("deathplane"), "Knocked off the bottom edge");
  EXPECT_EQ(words.TextFor("killed"), "Caught by the goo");
  EXPECT_EQ(words.TextFor("boss"), "Struck down by the goo boss");
  EXPECT_EQ(words.TextFor("left"), "");
  EXPECT_EQ(words.TextFor("glitch"), "");
}

}  // namespace
}  // namespace borvak::level_test
