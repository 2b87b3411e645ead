#pragma once
// A level's best score on a menu label ("BEST 12,345"), read from the save record when the label shows and
// again whenever the record is read; a level without a score yet shows noneText.
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class BestScoreLabel : public Component {
 public:
  std::string level;  // a scene name or level word: the high-score slot is chosen from it
  std::string prefix = "BEST ";
  std::string noneText;

  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace borvak
