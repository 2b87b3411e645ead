/*
 * Gives the platform registry a string name for each timed or conditional scene piece, along with
 * the fields and operations it exposes. One function makes all the entries in a single chain of
 * calls per component and keeps no state of its own. The components do their work later, in their
 * own lifecycle methods.
 */
#include "scenes/scene_pieces_components.h"

#include "platform/registry.h"
#include "scenes/hide_in_arcade.h"
#include "scenes/hide_in_story.h"
#include "scenes/mobile_only.h"
#include "scenes/progress_conditional_button.h"
#include "scenes/progress_conditional_sprite.h"
#include "scenes/scene_ender.h"
#include "scenes/timed_appearance.h"
#include "scenes/timed_scene.h"

namespace borvak {

void RegisterScenePiecesComponents() {
  Registry& r = Registry::Get();
  // The two switches have an order: useCustomFunction wins over overrideGraph, and with neither
  // set the story graph advances. So destinationScene is read only when overrideGraph is on and
  // useCustomFunction is off.
  r.Component<TimedScene>("TimedScene")
      .Field("sceneTime", &TimedScene::sceneTime)
      .Field("useTransition", &TimedScene::useTransition)
      .Field("overrideGraph", &TimedScene::overrideGraph)
      .Field("destinationScene", &TimedScene::destinationScene)
      .Field("useCustomFunction", &TimedScene::useCustomFunction)
      .Field("sceneFunction", &TimedScene::sceneFunction)
      .Op("NextSceneNow", &TimedScene::NextSceneNow)
      .Op("EndNow", &TimedScene::EndNow);
  r.Component<SceneEnder>("SceneEnder")
      .Field("endSceneWave", &SceneEnder::endSceneWave)
      .Op("WaveComplete", &SceneEnder::WaveComplete);
  // ResetTimer is passed twice because it is overloaded: the form without an argument waits
  // appearanceTime again, the other waits the number of seconds it is given.
  r.Component<TimedAppearance>("TimedAppearance")
      .Field("appearanceTime", &TimedAppearance::appearanceTime)
      .Field("appearObjects", &TimedAppearance::appearObjects)
      .Op("StopTimer", &TimedAppearance::StopTimer)
      .Op("Appear", &TimedAppearance::Appear)
      .Op("Disappear", &TimedAppearance::Disappear)
      .OpOptional("ResetTimer", &TimedAppearance::ResetTimer, &TimedAppearance::ResetTimer);
  r.Component<HideInArcade>("HideInArcade");
  r.Component<HideInStory>("HideInStory");
  r.Component<MobileOnly>("MobileOnly");
  // Here progression, like minProgress below, is a bare index into the story list, so inserting a
  // story step shifts what the stored numbers refer to.
  r.Component<ProgressConditionalButton>("ProgressConditionalButton")
      .Field("progression", &ProgressConditionalButton::progression)
      .Field("allowOnCompletion", &ProgressConditionalButton::allowOnCompletion)
      .Field("blocker", &ProgressConditionalButton::blocker);
  r.Component<ProgressConditionalSprite>("ProgressConditionalSprite")
      .Field("minProgress", &ProgressConditionalSprite::minProgress);
}

}  // namespace borvak
