/*
 * Stores the costume in the shared static before activating the Enabler, so the choice is in place
 * when the page opens.
 */
#include "workshop/set_generic_costume_data.h"

#include "platform/entity.h"
#include "scenes/enabler.h"
#include "workshop/generic_costume_data.h"

namespace borvak {

void SetGenericCostumeData::SetGenericCostume() {
  GenericCostumeData::Costume = costume;
  if (Enabler* e = GetComponent<Enabler>()) e->Activate();
}

}  // namespace borvak
