/*
 * Fills the registry in one fixed sequence by calling the registration function of each part of
 * the engine and then of the game. The sequence carries the dependencies between the parts, so a
 * new call belongs after those that register the base classes it uses. The work is done once per
 * process, however often it is asked for.
 */
#include "app/registration.h"

#include "analytics/analytics_components.h"
#include "audio/audio_components.h"
#include "bosses/bosses_components.h"
#include "core/core_components.h"
#include "dialogue/cutscene_components.h"
#include "dialogue/dialogue_components.h"
#include "effects/effects_components.h"
#include "effects/screen_effects_components.h"
#include "generation/generation_components.h"
#include "level/endings_components.h"
#include "level/level_components.h"
#include "obstacles/obstacle_components.h"
#include "persistence/persistence_components.h"
#include "platform/anim/animation_registration.h"
#include "platform/entity_template.h"
#include "platform/render/presentation.h"
#include "platform/ui/ui_registration.h"
#include "player/player_components.h"
#include "scenes/scene_pieces_components.h"
#include "scenes/scenes_components.h"
#include "widgets/widgets_components.h"
#include "workshop/workshop_components.h"

namespace borvak {

// Each folder registers its own components; a base class comes before the classes built on it (the engine's
// first, then the game's from the bottom up), which the registry checks.
void RegisterEverything() {
  // A plain flag without a lock, set before the work begins, so a call made from inside a
  // registration function returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEngineAssetKinds();
  RegisterPresentation();
  RegisterAnimationAndAudio();
  RegisterUi();
  // The game's own parts start here. VolumeSlider, for example, names Selectable as its base, so
  // Selectable must be registered before RegisterAudioComponents runs.
  RegisterCoreComponents();
  RegisterPersistenceComponents();
  RegisterAudioComponents();
  RegisterAnalyticsComponents();
  RegisterScenesComponents();
  RegisterScenePiecesComponents();
  RegisterWidgetsComponents();
  RegisterEffectsComponents();
  RegisterScreenEffectComponents();
  RegisterObstacleComponents();
  RegisterPlayerComponents();
  RegisterGenerationComponents();
  RegisterBossesComponents();
  RegisterDialogueComponents();
  RegisterCutsceneComponents();
  RegisterWorkshopComponents();
  RegisterLevelComponents();
  RegisterEndingsComponents();
}

}  // namespace borvak
