#pragma once
// Names the costume a page or button of the shop is about, and its price.
#include "persistence/definitions.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class CostumeData : public Component {
 public:
  Definitions::Costume costume = Definitions::Costume::ACE;

  virtual Definitions::Costume GetCostume() const { return costume; }
  virtual ResourceCost GetCost() const { return Definitions::GetCostumeCost(costume); }

  // The costume of `data` when it is set, else `own`: how the labels and buttons that may point at a page
  // find their costume.
  static Definitions::Costume Of(const Ref<CostumeData>& data, Definitions::Costume own) {
    const CostumeData* d = data.Get();
    return d ? d->GetCostume() : own;
  }
};

}  // namespace borvak
