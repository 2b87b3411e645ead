/*
 * Describes the scene flow to the platform registry by string name. One function registers the
 * enumerations first, then the plain records, then the components, so the types that make up
 * SceneGraph's story list are entered ahead of SceneGraph itself. Fields and operations are tied
 * to member pointers: renaming a C++ member without changing its entry stops the build, whereas a
 * changed string still compiles and the entry simply goes by another name.
 */
#include "scenes/scenes_components.h"

#include "platform/registry.h"
#include "scenes/arcade_loader.h"
#include "scenes/arcade_return.h"
#include "scenes/best_score_label.h"
#include "scenes/character_animation_controller.h"
#include "scenes/enabler.h"
#include "scenes/forwarder.h"
#include "scenes/load_scene_on_click.h"
#include "scenes/loading_enabler.h"
#include "scenes/reset_options.h"
#include "scenes/scene_graph.h"
#include "scenes/startup_manager.h"
#include "scenes/story_button.h"
#include "scenes/transition.h"
#include "scenes/tutorial_loader.h"

namespace borvak {

void RegisterScenesComponents() {
  Registry& r = Registry::Get();
  using SG = SceneGraph;
  // The mode decides what SceneGraph reports and remembers: level failures and quits are sent to
  // analytics only in STORY, and a return to the menu counts as an arcade return only in ARCADE.
  r.Enum<SG::Mode>("Mode", {{"STORY", SG::Mode::STORY}, {"ARCADE", SG::Mode::ARCADE}});
  // Within SceneGraph only TUTORIAL changes the flow: advancing past such a step marks the
  // tutorial complete, and a completed tutorial is skipped from then on. The other values serve
  // there as labels in the trace.
  r.Enum<SG::StoryMode>("StoryMode", {{"TUTORIAL", SG::StoryMode::TUTORIAL},
                                      {"LOADING", SG::StoryMode::LOADING},
                                      {"CUTSCENE", SG::StoryMode::CUTSCENE},
                                      {"DIALOGUE", SG::StoryMode::DIALOGUE},
                                      {"GAME", SG::StoryMode::GAME}});
  // These choices open the same level scenes as the story steps with the matching names: JUNGLE
  // and JUNGLE_GAME both load JUNGLE_SCENE.
  r.Enum<SG::ArcadeScene>("ArcadeScene", {{"JUNGLE", SG::ArcadeScene::JUNGLE},
                                          {"RIVER", SG::ArcadeScene::RIVER},
                                          {"GRASS", SG::ArcadeScene::GRASS},
                                          {"CLIFF", SG::ArcadeScene::CLIFF}});
  using S = SG::StoryScene;
  // A new story scene needs an entry here and a case in SceneGraph::SceneName as well. Without the
  // case the name lookup gives null, and the flow passes over that step to the next one that has a
  // scene.
  r.Enum<S>("StoryScene", {{"PRE_PROLOGUE", S::PRE_PROLOGUE},
                           {"PLANE_JUMP", S::PLANE_JUMP},
                           {"CREDITS", S::CREDITS},
                           {"LOADING", S::LOADING},
                           {"PROLOGUE", S::PROLOGUE},
                           {"JUNGLE_PLANE", S::JUNGLE_PLANE},
                           {"WORKSHOP_DIALOGUE", S::WORKSHOP_DIALOGUE},
                           {"CAVE_DIALOGUE", S::CAVE_DIALOGUE},
                           {"ALIEN_DIALOGUE", S::ALIEN_DIALOGUE},
                           {"PLANE_DIALOGUE", S::PLANE_DIALOGUE},
                           {"PLANE_EPILOGUE", S::PLANE_EPILOGUE},
                           {"JUNGLE_TUTORIAL", S::JUNGLE_TUTORIAL},
                           {"JUNGLE_GAME", S::JUNGLE_GAME},
                           {"RIVER_GAME", S::RIVER_GAME},
                           {"GRASS_GAME", S::GRASS_GAME},
                           {"CLIFF_GAME", S::CLIFF_GAME},
                           {"CAVE_GAME", S::CAVE_GAME},
                           {"CAVE_ESCAPE_GAME", S::CAVE_ESCAPE_GAME},
                           {"PLANE_ESCAPE_GAME", S::PLANE_ESCAPE_GAME}});
  // A record is a plain value with no entity behind it; SceneGraph holds these by value in its
  // story list. The dialogue is optional: SetDialogueText leaves the runner alone when a step has
  // none.
  r.Record<SG::StoryElement>("StoryElement")
      .Field("scene", &SG::StoryElement::scene)
      .Field("mode", &SG::StoryElement::mode)
      .Field("dialogue", &SG::StoryElement::dialogue);
  r.Record<CharacterAnimationController>("CharacterAnimationController")
      .Field("level", &CharacterAnimationController::level)
      .Field("character", &CharacterAnimationController::character)
      .Field("useAdvanceSFX", &CharacterAnimationController::useAdvanceSFX);

  // The story list has to be filled before SceneGraph::OnCreate runs, because its length is taken
  // there and elements added later are never reached. StoryGraphResume accepts a position: a
  // negative one means the saved position, and one at or past the end starts over, so with 20
  // steps 20 becomes 0. StoryGraphAdvance does nothing while a story load is under way. The
  // argument of ReturnToMenu says whether a quit is reported.
  r.Component<SceneGraph>("SceneGraph")
      .Field("story", &SceneGraph::story)
      .Op("StoryGraphResume", &SceneGraph::StoryGraphResume)
      .Op("StoryGraphAdvance", &SceneGraph::StoryGraphAdvance)
      .Op("RestartCurrent", &SceneGraph::RestartCurrent)
      .Op("ReturnToMenu", &SceneGraph::ReturnToMenu)
      .Op("SetDialogueText", &SceneGraph::SetDialogueText);
  // No fields or operations: its settings are constants applied on creation.
  r.Component<StartupManager>("StartupManager");
  r.Component<ArcadeReturn>("ArcadeReturn").Field("opener", &ArcadeReturn::opener);
  r.Component<BestScoreLabel>("BestScoreLabel")
      .Field("level", &BestScoreLabel::level)
      .Field("prefix", &BestScoreLabel::prefix)
      .Field("noneText", &BestScoreLabel::noneText)
      .Op("Refresh", &BestScoreLabel::Refresh);
  r.Component<Enabler>("Enabler")
      .Field("enableObjects", &Enabler::enableObjects)
      .Field("disableObjects", &Enabler::disableObjects)
      .Field("activateSound", &Enabler::activateSound)
      .Op("Activate", &Enabler::Activate);
  // StoryButton derives from Enabler, and StoryClicked calls the inherited Activate to open the
  // menu once the story is completed. SetProgressionAndLoad hands its argument to
  // StoryGraphResume, so the position rules given for SceneGraph hold for it too.
  r.Component<StoryButton>("StoryButton")
      .Base<Enabler>()
      .Op("StoryClicked", &StoryButton::StoryClicked)
      .Op("SetProgressionAndLoad", &StoryButton::SetProgressionAndLoad);
  r.Component<LoadSceneOnClick>("LoadSceneOnClick")
      .Field("arcadeScene", &LoadSceneOnClick::arcadeScene)
      .Field("character", &LoadSceneOnClick::character)
      .Field("twitterUrl", &LoadSceneOnClick::twitterUrl)
      .Field("instagramUrl", &LoadSceneOnClick::instagramUrl)
      .Field("facebookUrl", &LoadSceneOnClick::facebookUrl)
      .Op("LoadByName", &LoadSceneOnClick::LoadByName)
      .Op("LoadByIndex", &LoadSceneOnClick::LoadByIndex)
      .Op("OpenSocialMedia", &LoadSceneOnClick::OpenSocialMedia)
      .Op("OpenUrl", &LoadSceneOnClick::OpenUrl)
      .Op("StoryLoad", &LoadSceneOnClick::StoryLoad)
      .Op("ArcadeLoad", &LoadSceneOnClick::ArcadeLoad);
  r.Component<ArcadeLoader>("ArcadeLoader")
      .Field("level", &ArcadeLoader::level)
      .Field("characterControllers", &ArcadeLoader::characterControllers)
      .Field("musix", &ArcadeLoader::musix)
      .Op("SetLevel", &ArcadeLoader::SetLevel)
      .Op("SetCharacter", &ArcadeLoader::SetCharacter)
      .Op("SetMusix", &ArcadeLoader::SetMusix)
      .Op("AnimationComplete", &ArcadeLoader::AnimationComplete)
      .Op("ArcadeLoadWithState", &ArcadeLoader::ArcadeLoadWithState);
  r.Component<TutorialLoader>("TutorialLoader").Op("NextSceneSelector", &TutorialLoader::NextSceneSelector);
  // Each object has its own list of story positions. They are plain integers, so inserting or
  // removing a step in SceneGraph's story list means renumbering the later positions here.
  r.Component<LoadingEnabler>("LoadingEnabler")
      .Field("objectToEnable", &LoadingEnabler::objectToEnable)
      .Field("progressionsToEnable", &LoadingEnabler::progressionsToEnable)
      .Field("objectToDisable", &LoadingEnabler::objectToDisable)
      .Field("progressionsToDisable", &LoadingEnabler::progressionsToDisable);
  r.Component<Forwarder>("Forwarder");
  r.Component<ResetOptions>("ResetOptions");
  // TimedScene looks for this component on its own entity, starts the fade and asks it each frame
  // whether it has finished, so the two belong on the same entity when useTransition is set.
  r.Component<Transition>("Transition")
      .Field("texture", &Transition::texture)
      .Field("speed", &Transition::speed)
      .Field("transitionTo", &Transition::transitionTo)
      .Field("immediately", &Transition::immediately)
      .Op("StartTransition", &Transition::StartTransition)
      .Op("DisableTransition", &Transition::DisableTransition)
      .Op("SetSpeed", &Transition::SetSpeed);
}

}  // namespace borvak
