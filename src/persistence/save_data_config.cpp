/*
 * Decides which record versions are accepted and computes the validity code stored in each save.
 * The code is a weighted sum of counters, play time and high scores, divided by the number of
 * score slots and multiplied by a factor from the story position. Saving stores the result and
 * CheckRecord recomputes it, so the order of steps and the rounding matter as much as the
 * constants.
 */
#include "persistence/save_data_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "persistence/save_data.h"

namespace borvak {

namespace {
// Changing any of these makes every existing save invalid.
constexpr int32_t SCRAP_DIVISOR = 10;
constexpr uint32_t SCRAP_WEIGHT = 3;
constexpr uint32_t PAINT_WEIGHT = 7;
constexpr uint32_t CLOSE_CALL_WEIGHT = 5;
constexpr uint32_t BORVAK_WEIGHT = 2;
constexpr uint32_t MOVE_WEIGHT = 1;
constexpr uint32_t ROCK_WEIGHT = 4;
constexpr uint32_t TIME_WEIGHT = 11;
constexpr uint32_t TUTORIAL_BONUS = 1723;
constexpr uint32_t EMPTY_SLOT_BONUS = 97;
constexpr uint32_t PROGRESSION_OFFSET = 13;

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// Truncation toward zero that stays defined for any float the file may hold.
int32_t TruncateToInt(float f) {
  if (!std::isfinite(f)) return 0;
  // A double holds every int32_t exactly, so the limits compare exactly. 12.9 gives 12, -12.9
  // gives -12, and 3e9 stops at 2147483647.
  const double t = std::trunc(static_cast<double>(f));
  if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(t);
}
}  // namespace

// CURRENT_VERSION has to be in the list, or a newly written save would be rejected when loaded.
bool SaveDataConfig::CheckValidVersionID(int32_t version) {
  return std::find(VALID_VERSIONS.begin(), VALID_VERSIONS.end(), version) != VALID_VERSIONS.end();
}

// Wrapping arithmetic throughout, so every record has a defined code.
int32_t SaveDataConfig::ComputeValidationCode(const SaveData& sd) {
  // The division is done while signed, so -25 gives -2 before conversion; 120 and 129 both
  // contribute 36.
  uint32_t sum = U(sd.scrapCollected / SCRAP_DIVISOR) * SCRAP_WEIGHT;
  sum += U(sd.paintCollected) * PAINT_WEIGHT;
  sum += U(sd.closeCalls) * CLOSE_CALL_WEIGHT;
  sum += U(sd.borvaksDodged) * BORVAK_WEIGHT;
  sum += (U(sd.totalDodges) + U(sd.totalAdvances)) * MOVE_WEIGHT;
  sum += U(sd.rocksDodged) * ROCK_WEIGHT;
  sum += U(TruncateToInt(sd.totalTimePlayed)) * TIME_WEIGHT;
  if (!sd.tutorialCompleted) sum += TUTORIAL_BONUS;
  for (std::size_t i = 0; i < sd.highScores.size(); ++i) {
    const uint32_t score = U(sd.highScores[i]);
    // Even slots add and odd slots subtract, so swapping neighbouring unequal scores changes the
    // sum. Scores 100, 40 and four zeros give 60 + 4 * 97 = 448.
    sum = i % 2 == 0 ? sum + score : sum - score;
    if (sd.highScores[i] == 0) sum += EMPTY_SLOT_BONUS;
  }
  // Divides as signed, dropping the remainder: 448 / 6 gives 74. At story position 0 the offset
  // keeps the factor at 13, giving 962.
  const int32_t averaged = static_cast<int32_t>(sum) / static_cast<int32_t>(SaveData::HIGH_SCORE_SLOTS);
  return static_cast<int32_t>(U(averaged) * (U(sd.storyProgression) + PROGRESSION_OFFSET));
}

}  // namespace borvak
