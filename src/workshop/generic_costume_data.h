#pragma once
// One purchase page for every costume: the costume it offers is class-wide (a look button of the shop sets it
// before opening the page, SetGenericCostumeData) and lasts the run. When the page is shown its title and
// preview take that costume's entry; a costume without an entry leaves them as they were.
#include <vector>

#include "platform/object.h"
#include "workshop/costume_data.h"
#include "workshop/costume_entry.h"

namespace borvak {

class Animator;
class UiText;

class GenericCostumeData : public CostumeData {
 public:
  static inline Definitions::Costume Costume = Definitions::Costume::ACE;

  std::vector<CostumeEntry> costumes;
  Ref<UiText> title;
  Ref<Animator> button;  // shows the costume

  Definitions::Costume GetCostume() const override { return Costume; }
  ResourceCost GetCost() const override { return Definitions::GetCostumeCost(Costume); }
  // The entry of the costume on offer; null when it has none.
  const CostumeEntry* Entry() const;

  void OnEnable() override;
};

}  // namespace borvak
