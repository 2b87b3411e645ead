#pragma once
// The statistics sheet after a level: the level's own time, scrap, paint, dodges, close calls, total score
// and grade; in arcade play also the level's best ("BEST 12,345", or "NEW BEST!"). Arcade shows the retry
// options; story leaves on a tap anywhere.
#include <string>
#include <vector>

#include "persistence/snapshot_data.h"
#include "platform/component.h"
#include "platform/object.h"
#include "core/input_manager.h"

namespace borvak {

class Entity;

class StatsSheet : public Component {
 public:
  Ref<Entity> darkener;  // optional
  Ref<Entity> background;
  Ref<Entity> timeVal, scrapVal, paintVal, dodgesVal, closeCallVal, totalScoreVal;
  Ref<Entity> gradeDisplay;
  std::vector<Ref<Entity>> retryOptions;  // shown in arcade mode
  bool isCliff = false;                   // count rocks dodged instead of Borvak dodged
  Ref<Entity> bestVal;                    // optional
  std::string bestText = "BEST ";         // followed by the best score before this game
  std::string newBestText = "NEW BEST!";

  // "{0:n2} S" and "{0:n0}": group separators of the number format in force (",", with "." for decimals).
  static std::string FormatN(double value, int decimals);

  void UpdateStatDisplay(int totalScore, SnapshotData snap);
  // bestBefore: the level's best when the game began, -1 for none.
  void ShowBest(int totalScore, int bestBefore);
  void ActivateStatDisplay();
  void LeaveStatDisplay();
  InputManager* Input() const { return _input.Get(); }

 private:
  Ref<InputManager> _input;
  bool _showBest = false;
};

}  // namespace borvak
