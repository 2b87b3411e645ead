#pragma once
// A costume's price on a label pair: scrap and paint with at least two digits and group separators
// ("9,000", "20"). An owned costume shows no price: its labels and the other objects of the price are hidden
// and its buy button stops working. A generic page shows one costume after another, so a costume not yet
// owned brings the labels and objects back.
#include <vector>

#include "persistence/definitions.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"

namespace borvak {

class Button;
class CostumeData;
class UiText;

class CostWriter : public Component {
 public:
  Ref<CostumeData> costumeData;  // optional
  Definitions::Costume costume = Definitions::Costume::ACE;  // "Not used if CostumeData is set"
  Ref<UiText> scrapText;
  Ref<UiText> paintText;
  std::vector<Ref<Entity>> otherObjects;
  Ref<Button> costumeButton;  // optional

  void OnEnable() override;
};

}  // namespace borvak
