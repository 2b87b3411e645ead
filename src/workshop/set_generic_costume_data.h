#pragma once
// A look button of the shop: it puts its costume on the generic purchase page and opens the page through
// the Enabler on its own entity.
#include "persistence/definitions.h"
#include "platform/component.h"

namespace borvak {

class SetGenericCostumeData : public Component {
 public:
  Definitions::Costume costume = Definitions::Costume::ACE;

  void SetGenericCostume();
};

}  // namespace borvak
