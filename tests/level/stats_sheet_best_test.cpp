// The level's best on the statistics sheet of an arcade game: "NEW BEST!" only for a score above the best the
// game began with, the old best otherwise; nothing in story play.
#include <gtest/gtest.h>

#include "level/stats_sheet.h"
#include "level_fixture.h"
#include "scenes/scene_graph.h"

namespace borvak::level_test {
namespace {

class StatsSheetBest : public LevelTest {
 protected:
  // A sheet with a best line, as the template builds it: hidden until the sheet comes up.
  StatsSheet* MakeSheet() {
    Entity* canvas = Make("PostGameCanvas");
    auto* sheet = canvas->AddComponent<StatsSheet>();
    Entity* best = Make("BestVal", "", canvas);
    _best = best->AddComponent<UiText>();
    best->SetActive(false);
    sheet->bestVal = best;
    return sheet;
  }
  UiText* _best = nullptr;
};

TEST_F(StatsSheetBest, ANewBestIsOnlyAScoreAboveTheOldOne) {
  struct Case {
    int score, bestBefore;
    const char* shown;
  } cases[] = {
      {531, -1, "NEW BEST!"},      {12346, 12345, "NEW BEST!"}, {12345, 12345, "BEST 12,345"},
      {900, 12345, "BEST 12,345"}, {0, -1, "BEST 0"},           {-200, -1, "BEST 0"},
  };
  for (const Case& c : cases) {
    World::Reset();
    StatsSheet* sheet = MakeSheet();
    sheet->ShowBest(c.score, c.bestBefore);
    sheet->ActivateStatDisplay();
    EXPECT_EQ(_best->text, c.shown) << c.score << " over " << c.bestBefore;
    EXPECT_TRUE(_best->GetEntity()->ActiveInHierarchy());
  }
}

TEST_F(StatsSheetBest, StoryPlayShowsNoBest) {
  Entity* flow = Make("SceneGraph");
  flow->AddComponent<SceneGraph>()->set_mode(SceneGraph::Mode::STORY);
  StatsSheet* sheet = MakeSheet();
  sheet->ShowBest(531, -1);
  sheet->ActivateStatDisplay();
  EXPECT_EQ(_best->text, "");
  EXPECT_FALSE(_best->GetEntity()->ActiveInHierarchy());
}

}  // namespace
}  // namespace borvak::level_test
