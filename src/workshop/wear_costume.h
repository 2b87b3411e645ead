#pragma once
// The shop page's WEAR button: the page's costume, when owned, becomes the look the player wears in the
// story's levels (StoryLook). Its label says whether the page's costume is the one worn.
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class CostumeData;
class UiText;

class WearCostume : public Component {
 public:
  Ref<CostumeData> costumeData;
  Ref<UiText> label;  // optional
  std::string wearText = "WEAR";
  std::string wearingText = "WEARING";

  void Wear();
  // Whether the page's costume is the one worn; with none chosen, the default look is.
  bool IsWorn() const;

  void OnEnable() override;

 private:
  void Refresh();
};

}  // namespace borvak
