#include "app/registration.h"

#include "core/core_components.h"
#include "platform/entity_template.h"
#include "platform/render/presentation.h"

namespace borvak {

void RegisterEverything() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineAssetKinds();
  RegisterPresentation();
  RegisterCoreComponents();
}

}  // namespace borvak
