#include "scenes/scene_graph.h"

#include "analytics/analytics_manager.h"
#include "persistence/options_manager.h"
#include "persistence/stat_manager.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

Ref<SceneGraph> SceneGraph::_instance;

namespace {

using Progression = AnalyticsManager::ProgressionType;

const char* StoryModeName(SceneGraph::StoryMode m) {
  switch (m) {
    case SceneGraph::StoryMode::TUTORIAL: return "TUTORIAL";
    case SceneGraph::StoryMode::LOADING: return "LOADING";
    case SceneGraph::StoryMode::CUTSCENE: return "CUTSCENE";
    case SceneGraph::StoryMode::DIALOGUE: return "DIALOGUE";
    case SceneGraph::StoryMode::GAME: return "GAME";
  }
  return "?";
}

// Story scenes keep their own player look: the arcade choice must not follow the player into them.
void DropArcadeCharacter() {
  if (OptionsManager* om = OptionsManager::instance()) om->applyCharacter = false;
}

}  // namespace

const std::string* SceneGraph::SceneName(StoryScene scene) {
  switch (scene) {
    case StoryScene::PRE_PROLOGUE: return &PRE_PROLOGUE_SCENE;
    case StoryScene::PLANE_JUMP: return &PLANE_JUMP_SCENE;
    case StoryScene::CREDITS: return &CREDITS_SCENE;
    case StoryScene::LOADING: return &LOADING_SCENE;
    case StoryScene::PROLOGUE: return &PROLOGUE_SCENE;
    case StoryScene::JUNGLE_PLANE: return &JUNGLE_PLANE_SCENE;
    case StoryScene::WORKSHOP_DIALOGUE: return &WORKSHOP_SCENE;
    case StoryScene::CAVE_DIALOGUE: return &CAVE_DIALOGUE_SCENE;
    case StoryScene::ALIEN_DIALOGUE: return &ALIEN_SCENE;
    case StoryScene::PLANE_DIALOGUE: return &PLANE_DIALOGUE_SCENE;
    case StoryScene::PLANE_EPILOGUE: return &PLANE_EPILOGUE_SCENE;
    case StoryScene::JUNGLE_TUTORIAL: return &JUNGLE_TUTORIAL_SCENE;
    case StoryScene::JUNGLE_GAME: return &JUNGLE_SCENE;
    case StoryScene::RIVER_GAME: return &RIVER_SCENE;
    case StoryScene::GRASS_GAME: return &GRASS_SCENE;
    case StoryScene::CLIFF_GAME: return &CLIFF_SCENE;
    case StoryScene::CAVE_GAME: return &CAVE_SCENE;
    case StoryScene::CAVE_ESCAPE_GAME: return &CAVE_ESCAPE_SCENE;
    case StoryScene::PLANE_ESCAPE_GAME: return &PLANE_ESCAPE_SCENE;
  }
  return nullptr;
}

const std::string& SceneGraph::SceneName(ArcadeScene scene) {
  switch (scene) {
    case ArcadeScene::JUNGLE: return JUNGLE_SCENE;
    case ArcadeScene::RIVER: return RIVER_SCENE;
    case ArcadeScene::GRASS: return GRASS_SCENE;
    case ArcadeScene::CLIFF: return CLIFF_SCENE;
  }
  return JUNGLE_SCENE;
}

// The list is counted once, on creation; positions are judged against that count.
const SceneGraph::StoryElement* SceneGraph::Element(int position) const {
  if (position < 0 || position >= storyLength() || position >= static_cast<int>(story.size())) return nullptr;
  return &story[static_cast<std::size_t>(position)];
}

// ---- Lifecycle ----------------------------------------------------------------------------------------

void SceneGraph::OnCreate() {
  if (SceneGraph* survivor = _instance.Get(); survivor && survivor != this) {
    // A scene that carries its own copy has just loaded over the survivor.
    survivor->_loading = false;
    Entity::Destroy(GetEntity());
    return;
  }
  _instance = this;
  FlowLink::Register(this, this);
  _loading = false;
  GetEntity()->SetSurvivesSceneLoad(true);
  _numStoryScenes = static_cast<int>(story.size());
  _mode = Mode::ARCADE;
  // The save service may have read its record before this scene existed (the services come first, and a
  // missing file is read at once): that load's event has passed, so its position is taken here.
  if (StatManager* sm = StatManager::instance(); sm && !sm->IsDiskBusy()) UpdateProgression();
}

void SceneGraph::OnEnable() {
  if (_instance.Get() != this) return;
  StatManager::loadingCompleted.Subscribe(this, &SceneGraph::UpdateProgression);
  World::Get().sceneLoaded.Subscribe(this, &SceneGraph::OnSceneLoaded);
}

void SceneGraph::OnDisable() {
  StatManager::loadingCompleted.Unsubscribe(this, &SceneGraph::UpdateProgression);
  World::Get().sceneLoaded.Unsubscribe(this, &SceneGraph::OnSceneLoaded);
}

void SceneGraph::OnDestroyed() {
  if (_instance.Get() == this) _instance = nullptr;
  FlowLink::Unregister(this);
}

void SceneGraph::UpdateProgression() {
  if (_loading) return;
  if (StatManager* sm = StatManager::instance()) _progression = sm->storyProgression();
}

void SceneGraph::SceneLoaded() { _loading = false; }

void SceneGraph::OnSceneLoaded(const std::string& /*scene*/) { SceneLoaded(); }

// ---- Flows --------------------------------------------------------------------------------------------

void SceneGraph::ArcadeSceneOpen(ArcadeScene scene) {
  _mode = Mode::ARCADE;
  _arcadeOpened = true;
  World::Get().RequestLoad(SceneName(scene));
}

void SceneGraph::StoryGraphResume(int setProgression) {
  _mode = Mode::STORY;
  _arcadeOpened = false;
  _loading = true;
  StatManager* sm = StatManager::instance();
  // Without the save service there is no saved position: the default record's is 0.
  if (setProgression < 0) setProgression = sm ? sm->storyProgression() : 0;
  _progression = setProgression;
  if (_progression >= storyLength()) {
    _progression = 0;
    if (sm) sm->resetStoryProgress(true);
  }
  DropArcadeCharacter();
  CheckTutorialSkip();
  LoadSceneByProgression(_progression);
}

void SceneGraph::StoryGraphAdvance() {
  if (_loading) return;
  _mode = Mode::STORY;
  _loading = true;
  if (_progression >= storyLength()) {
    ReturnToMenu(true);
    return;
  }
  StatManager* sm = StatManager::instance();
  if (const StoryElement* current = Element(_progression); current && current->mode == StoryMode::TUTORIAL && sm)
    sm->setTutorialComplete(true, true);
  AnalyticsManager::ReportProgressionEvent(Progression::LEVEL_COMPLETE);
  ++_progression;
  if (sm) sm->incrementStoryProgress(true);
  if (_progression >= storyLength() - 1 && sm) sm->setStoryCompleted(true, true);
  DropArcadeCharacter();
  CheckTutorialSkip();
  LoadSceneByProgression(_progression);
}

void SceneGraph::CheckTutorialSkip() {
  const StoryElement* current = Element(_progression);
  if (!current || current->mode != StoryMode::TUTORIAL) return;
  StatManager* sm = StatManager::instance();
  if (!sm || !sm->tutorialCompleted()) return;
  ++_progression;
  sm->incrementStoryProgress(true);
}

void SceneGraph::LoadSceneByProgression(int progression) {
  if (progression < 0 || progression >= storyLength()) {
    ReturnToMenu(true);
    return;
  }
  // An element without a scene of its own passes on to the next one that has one; the position stays.
  // Running off the end of the list is the same as a position outside it.
  for (int i = progression; const StoryElement* element = Element(i); ++i) {
    if (const std::string* scene = SceneName(element->scene)) {
      if (Trace::Enabled())
        Trace::Emit("story", {{"progression", _progression}, {"scene", *scene}, {"mode", StoryModeName(element->mode)}});
      World::Get().RequestLoad(*scene);
      return;
    }
  }
  ReturnToMenu(true);
}

void SceneGraph::RestartCurrent() {
  if (_mode == Mode::STORY) AnalyticsManager::ReportProgressionEvent(Progression::LEVEL_FAIL);
  World& w = World::Get();
  // A scene started from outside the scene list has no index; it is loaded again by its name.
  if (const int index = w.ActiveSceneIndex(); index >= 0) w.RequestLoadIndex(index);
  else if (!w.ActiveSceneName().empty()) w.RequestLoad(w.ActiveSceneName());
}

void SceneGraph::ReturnToMenu(bool sendAnalytics) {
  if (sendAnalytics && _mode == Mode::STORY) AnalyticsManager::ReportProgressionEvent(Progression::LEVEL_QUIT);
  _arcadeReturn = _mode == Mode::ARCADE && _arcadeOpened;
  World::Get().RequestLoad(MENU_SCENE);
}

void SceneGraph::SetDialogueText() {
  const StoryElement* current = Element(_progression);
  Entity* dialogue = Entity::Find("Dialogue");
  if (!current || !current->dialogue || !dialogue) return;
  DialogueRunner* runner = dialogue->GetComponent<DialogueRunner>();
  if (!runner) return;
  runner->Clear();
  runner->AddScript(*current->dialogue);
}

}  // namespace borvak
