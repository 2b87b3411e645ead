#include "workshop/workshop_components.h"

#include "platform/registry.h"
#include "workshop/costume_conditional.h"
#include "workshop/workshop_character.h"

namespace borvak {

// The Costume enumeration is registered with the statistics service in persistence_components.cpp.
void RegisterWorkshopComponents() {
  Registry& r = Registry::Get();
  r.Component<CostumeConditional>("CostumeConditional")
      .Field("costume", &CostumeConditional::costume)
      .Field("blocker", &CostumeConditional::blocker);
  r.Component<WorkshopCharacter>("WorkshopCharacter")
      .Field("LOWEST_PT", &WorkshopCharacter::LOWEST_PT)
      .Field("RIGHTEST_PT", &WorkshopCharacter::RIGHTEST_PT)
      .Field("LEFTEST_PT", &WorkshopCharacter::LEFTEST_PT)
      .Field("moveSpeed", &WorkshopCharacter::moveSpeed)
      .Op("SetVisibility", &WorkshopCharacter::SetVisibility);
}

}  // namespace borvak
