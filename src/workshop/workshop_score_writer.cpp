/*
 * Fills the statistics labels in one pass when the component is enabled: OnEnable walks the fields
 * and asks FieldText for each live label's string. FieldText reads the counters from the
 * StatManager it is given, while the story position comes from the SceneGraph singleton through
 * StoryProgress. Without a StatManager the labels keep the text they had.
 */
#include "workshop/workshop_score_writer.h"

#include <cmath>

#include "persistence/stat_manager.h"
#include "platform/number_format.h"
#include "platform/ui/ui_text.h"
#include "scenes/scene_graph.h"

namespace borvak {

namespace {
constexpr int COSTUME_COUNT = static_cast<int>(Definitions::Costume::COSTUME_COUNT);

// Bits past the last costume mean nothing, so a record that holds some cannot read above 100 %.
int CostumesOwned(const StatManager& stats) {
  int owned = 0;
  for (int c = 0; c < COSTUME_COUNT; ++c) {
    bool set = false;
    // A costume counts only if getBit returns true and also leaves set true.
    owned += stats.costumes.getBit(static_cast<uint32_t>(c), set) && set;
  }
  return owned;
}

std::string HighScore(const StatManager& stats, std::string_view level) {
  const int32_t score = stats.retrieveHighScore(level);
  // -1 marks a level without a score, so a real score of 0 still prints as a number.
  return score == -1 ? "-" : NumberFormat::Grouped(score, 0);
}
}  // namespace

// Before a save has been read the story graph stands at -1, and a story of one step has no last step to
// divide by: both read as nothing done.
double WorkshopScoreWriter::StoryProgress(const StatManager& stats) {
  if (stats.storyCompleted()) return 1;
  const SceneGraph* flow = SceneGraph::instance();
  if (!flow || flow->storyLength() < 2 || flow->progression() < 0) return 0;
  // Positions count from 0: in a story of 5 steps, position 2 gives 2 / 4 = 0.5. The casts keep
  // the division from truncating to 0.
  return static_cast<float>(flow->progression()) / static_cast<float>(flow->storyLength() - 1);
}

std::string WorkshopScoreWriter::FieldText(ScoreType type, const StatManager& s) {
  auto count = [](int32_t v) { return NumberFormat::Grouped(v, 0); };
  switch (type) {
    case ScoreType::STORY_PROGRESS: return NumberFormat::Percent(StoryProgress(s));
    case ScoreType::TOTAL_PROGRESS:
      // The story weighs three quarters and the costumes one: half of each gives 0.375 + 0.125 =
      // 0.5.
      return NumberFormat::Percent(0.75 * StoryProgress(s) + 0.25 * CostumesOwned(s) / static_cast<double>(COSTUME_COUNT));
    // Floored, so 119 seconds read as 1 minute.
    case ScoreType::TIME_PLAYED: return NumberFormat::Grouped(std::floor(s.totalTimePlayed() / 60.0f), 0) + " MINS";
    case ScoreType::CURR_SCRAP: return count(s.scrapCollected());
    case ScoreType::CURR_PAINT: return count(s.paintCollected());
    case ScoreType::JUNGLE_HIGH_SCORE: return HighScore(s, "jungle");
    case ScoreType::RIVER_HIGH_SCORE: return HighScore(s, "river");
    case ScoreType::GRASS_HIGH_SCORE: return HighScore(s, "grass");
    case ScoreType::CLIFF_HIGH_SCORE: return HighScore(s, "cliff");
    case ScoreType::CLOSE_CALLS: return count(s.closeCalls());
    case ScoreType::TOTAL_DODGES: return count(s.totalDodges());
    case ScoreType::TOTAL_ADVANCES: return count(s.totalAdvances());
    case ScoreType::BORVAKS_DODGED: return count(s.borvaksDodged());
    case ScoreType::ROCKS_DODGED: return count(s.rocksDodged());
    case ScoreType::BIRDS_SCARED: return count(s.birdsScared());
    case ScoreType::GRASS_FLUFFED: return count(s.grassFluffed());
    case ScoreType::CRABS_SPOOKED: return count(s.crabsSpooked());
    case ScoreType::FROGS_SPOOKED: return count(s.frogsSpooked());
    case ScoreType::FISH_SPOOKED: return count(s.fishSpooked());
  }
  // Reached by a value outside the enum, which leaves the label empty.
  return "";
}

void WorkshopScoreWriter::OnEnable() {
  const StatManager* stats = StatManager::instance();
  if (!stats) return;
  for (const ScoreField& f : fields)
    if (UiText* label = f.text.Get()) label->SetText(FieldText(f.type, *stats));
}

}  // namespace borvak
