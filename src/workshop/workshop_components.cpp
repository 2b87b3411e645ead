#include "workshop/workshop_components.h"

#include "platform/registry.h"
#include "workshop/costume_conditional.h"

namespace borvak {

// The Costume enumeration is registered with the statistics service in persistence_components.cpp.
void RegisterWorkshopComponents() {
  Registry& r = Registry::Get();
  r.Component<CostumeConditional>("CostumeConditional")
      .Field("costume", &CostumeConditional::costume)
      .Field("blocker", &CostumeConditional::blocker);
}

}  // namespace borvak
