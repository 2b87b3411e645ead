#pragma once
// The statistics board's text: each field's label gets its value when the board is shown (it does not
// follow changes while it stays up). Progress reads as a percentage, time played as whole minutes, a high
// score never set as "-", every count with group separators.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class StatManager;
class UiText;

enum class ScoreType {
  STORY_PROGRESS = 0,
  TOTAL_PROGRESS = 1,
  TIME_PLAYED = 2,
  CURR_SCRAP = 3,
  CURR_PAINT = 4,
  JUNGLE_HIGH_SCORE = 5,
  RIVER_HIGH_SCORE = 6,
  GRASS_HIGH_SCORE = 7,
  CLIFF_HIGH_SCORE = 8,
  CLOSE_CALLS = 9,
  TOTAL_DODGES = 10,
  TOTAL_ADVANCES = 11,
  BORVAKS_DODGED = 12,
  ROCKS_DODGED = 13,
  BIRDS_SCARED = 14,
  GRASS_FLUFFED = 15,
  CRABS_SPOOKED = 16,
  FROGS_SPOOKED = 17,
  FISH_SPOOKED = 18,
};

struct ScoreField {
  ScoreType type = ScoreType::STORY_PROGRESS;
  Ref<UiText> text;
};

class WorkshopScoreWriter : public Component {
 public:
  std::vector<ScoreField> fields;

  // The label text of one field, from the record and the story graph as they are now.
  static std::string FieldText(ScoreType type, const StatManager& stats);
  // The story's share done, 0 to 1: 1 once completed, else the position over the last step's.
  static double StoryProgress(const StatManager& stats);

  void OnEnable() override;
};

}  // namespace borvak
