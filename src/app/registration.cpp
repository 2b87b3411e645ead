#include "app/registration.h"

#include "analytics/analytics_components.h"
#include "core/core_components.h"
#include "dialogue/dialogue_components.h"
#include "effects/effects_components.h"
#include "effects/screen_effects_components.h"
#include "level/endings_components.h"
#include "level/level_components.h"
#include "obstacles/obstacle_components.h"
#include "persistence/persistence_components.h"
#include "platform/anim/animation_registration.h"
#include "platform/entity_template.h"
#include "platform/render/presentation.h"
#include "platform/ui/ui_registration.h"
#include "scenes/scene_pieces_components.h"
#include "scenes/scenes_components.h"
#include "workshop/workshop_components.h"

namespace borvak {

void RegisterEverything() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineAssetKinds();
  RegisterPresentation();
  RegisterAnimationAndAudio();
  RegisterUi();
  RegisterCoreComponents();
  RegisterLevelComponents();
  RegisterEndingsComponents();
  RegisterEffectsComponents();
  RegisterScreenEffectComponents();
  RegisterObstacleComponents();
  RegisterPersistenceComponents();
  RegisterScenesComponents();
  RegisterScenePiecesComponents();
  RegisterAnalyticsComponents();
  RegisterWorkshopComponents();
  RegisterDialogueComponents();
}

}  // namespace borvak
