/*
 * Gives the statistics service known values and compares the text the score writer makes of them.
 * Values go straight into the service's data and costume set, while the story's length and
 * position come from a scene graph built by Story. The first test reads labels filled by a writer
 * on a board; the others call FieldText directly, which needs no board or label.
 */
#include "workshop/workshop_score_writer.h"

#include "platform/ui/ui_text.h"
#include "scenes/scene_graph.h"
#include "workshop_fixture.h"

namespace borvak::workshop_test {
namespace {

class ScoreBoard : public WorkshopTest {
 protected:
  // The story graph with a story of `steps` steps standing at `position`.
  void Story(int steps, int position) {
    Entity* e = Make("SceneGraph");
    e->SetActive(false);
    auto* g = e->AddComponent<SceneGraph>();
    // The steps are in place before the entity becomes active, and the position is set last, once
    // the story has its length.
    g->story.resize(static_cast<std::size_t>(steps));
    e->SetActive(true);
    g->set_progression(position);
  }
};

TEST_F(ScoreBoard, EveryFieldReadsInItsFormat) {
  Open();
  StatManager* s = MakeStats();
  Story(19, 6);
  s->sd.totalTimePlayed = 3725.9f;
  s->sd.scrapCollected = 1234567;
  s->sd.paintCollected = 42;
  // Slot 1 is the river and slot 3 the cliff. A score of 0 reads as a dash.
  s->sd.highScores = {0, 98765, 0, 1500, 0, 0};
  s->sd.closeCalls = 1000;
  s->sd.totalDodges = 2;
  s->sd.totalAdvances = 3;
  s->sd.borvaksDodged = 4;
  s->sd.rocksDodged = 5;
  s->sd.birdsScared = 6;
  s->sd.grassFluffed = 7;
  s->sd.crabsSpooked = 8;
  s->sd.frogsSpooked = 9;
  s->sd.fishSpooked = 10000;
  s->costumes.initialize(0b1000000000011);  // three of the thirteen
  using T = ScoreType;
  const struct {
    ScoreType type;
    const char* text;
  } cases[] = {{T::STORY_PROGRESS, "33.33%"},       // 6 of the 18 steps after the first
               {T::TOTAL_PROGRESS, "30.77%"},       // 0.75 * 6/18 + 0.25 * 3/13
               {T::TIME_PLAYED, "62 MINS"},         // 3725.9 s, whole minutes
               {T::CURR_SCRAP, "1,234,567"},        {T::CURR_PAINT, "42"},
               {T::JUNGLE_HIGH_SCORE, "-"},         {T::RIVER_HIGH_SCORE, "98,765"},
               {T::GRASS_HIGH_SCORE, "-"},          {T::CLIFF_HIGH_SCORE, "1,500"},
               {T::CLOSE_CALLS, "1,000"},           {T::TOTAL_DODGES, "2"},
               {T::TOTAL_ADVANCES, "3"},            {T::BORVAKS_DODGED, "4"},
               {T::ROCKS_DODGED, "5"},              {T::BIRDS_SCARED, "6"},
               {T::GRASS_FLUFFED, "7"},             {T::CRABS_SPOOKED, "8"},
               {T::FROGS_SPOOKED, "9"},             {T::FISH_SPOOKED, "10,000"}};
  Entity* board = Make("Board");
  // The writer fills its labels when it is enabled, so the board stays inactive until every field
  // is listed.
  board->SetActive(false);
  auto* writer = board->AddComponent<WorkshopScoreWriter>();
  std::vector<UiText*> labels;
  for (const auto& c : cases) {
    labels.push_back(Make("Label", "", board)->AddComponent<UiText>());
    writer->fields.push_back({c.type, labels.back()});
  }
  board->SetActive(true);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(labels[i]->text, cases[i].text) << static_cast<int>(cases[i].type);

  // Written on enable only: a later change waits for the board to be shown again.
  s->sd.scrapCollected = 5;
  Frames();
  // Label 3 belongs to CURR_SCRAP, the fourth row of the table; reordering the rows moves it.
  EXPECT_EQ(labels[3]->text, "1,234,567");
  board->SetActive(false);
  board->SetActive(true);
  EXPECT_EQ(labels[3]->text, "5");
}

TEST_F(ScoreBoard, EveryCostumeAndTheStoryCompletedReadAHundredPercent) {
  Open();
  StatManager* s = MakeStats();
  Story(19, 0);
  // The completed flag outweighs the position, which is still 0 here.
  s->sd.storyCompleted = true;
  // The low thirteen bits, 8191, one for each costume.
  s->costumes.initialize((1ull << 13) - 1);
  EXPECT_EQ(WorkshopScoreWriter::FieldText(ScoreType::STORY_PROGRESS, *s), "100.00%");
  EXPECT_EQ(WorkshopScoreWriter::FieldText(ScoreType::TOTAL_PROGRESS, *s), "100.00%");
  // Counting all 64 bits would give 0.75 + 0.25 * 64/13, about 198%.
  s->costumes.initialize(~0ull);  // bits past the costumes count for nothing
  EXPECT_EQ(WorkshopScoreWriter::FieldText(ScoreType::TOTAL_PROGRESS, *s), "100.00%");
}

TEST_F(ScoreBoard, AStoryNotYetReadOrOfOneStepReadsNothingDone) {
  Open();
  StatManager* s = MakeStats();
  EXPECT_EQ(WorkshopScoreWriter::FieldText(ScoreType::STORY_PROGRESS, *s), "0.00%");  // no story graph
  // One step leaves 0 steps after the first, so the share would divide by zero; it reads as
  // nothing done.
  Story(1, 0);
  EXPECT_EQ(WorkshopScoreWriter::FieldText(ScoreType::STORY_PROGRESS, *s), "0.00%");
}

}  // namespace
}  // namespace borvak::workshop_test
