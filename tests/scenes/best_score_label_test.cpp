// A level's best on a menu label: read when the label shows and again after every read of the save record.
#include <gtest/gtest.h>

#include "persistence/persistence_fixture.h"
#include "platform/ui/ui_text.h"
#include "scenes/best_score_label.h"

namespace borvak::persistence_test {
namespace {

class BestScoreLabelTest : public PersistenceTest {};

TEST_F(BestScoreLabelTest, ShowsTheSlotsBestOrTheTextForNoneAndFollowsTheRecord) {
  SaveData record;
  record.highScores = {12345, 0, 0, 1000000, 0, 0};
  Put(Data(), FileFor(Stamped(record)));
  StatManager* stats = MakeStats();
  Entity* e = World::Get().CreateEntity("Best");
  e->SetActive(false);
  UiText* text = e->AddComponent<UiText>();
  auto* label = e->AddComponent<BestScoreLabel>();
  label->level = "g_cliff";
  label->noneText = "NO SCORE YET";
  e->SetActive(true);
  EXPECT_EQ(text->text, "NO SCORE YET");  // the record is still being read
  ASSERT_TRUE(UntilIdle(stats));
  EXPECT_EQ(text->text, "BEST 1,000,000");
  label->level = "g_river";
  label->Refresh();
  EXPECT_EQ(text->text, "NO SCORE YET");
  stats->setIfHighScore("g_river", 77);
  label->Refresh();
  EXPECT_EQ(text->text, "BEST 77");
}

}  // namespace
}  // namespace borvak::persistence_test
