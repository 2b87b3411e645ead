#pragma once
// The scene flow: which scene comes next. Holds the story list and keeps the position in it in step with the
// saved story progression; opens arcade levels, restarts the current scene and returns to the menu.
// One instance survives scene loads; a later one clears the survivor's loading flag and removes itself.
#include <string>
#include <utility>
#include <vector>

#include "core/flow_link.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/text_asset.h"

namespace borvak {

class SceneGraph : public Component, public FlowLink {
 public:
  enum class Mode { STORY = 0, ARCADE = 1 };
  enum class StoryMode { TUTORIAL = 0, LOADING = 1, CUTSCENE = 2, DIALOGUE = 3, GAME = 4 };
  enum class ArcadeScene { JUNGLE = 0, RIVER = 1, GRASS = 2, CLIFF = 3 };
  enum class StoryScene {
    PRE_PROLOGUE = 0,
    PLANE_JUMP = 1,
    CREDITS = 2,
    LOADING = 3,
    PROLOGUE = 4,
    JUNGLE_PLANE = 5,
    WORKSHOP_DIALOGUE = 6,
    CAVE_DIALOGUE = 7,
    ALIEN_DIALOGUE = 8,
    PLANE_DIALOGUE = 9,
    PLANE_EPILOGUE = 10,
    JUNGLE_TUTORIAL = 11,
    JUNGLE_GAME = 12,
    RIVER_GAME = 13,
    GRASS_GAME = 14,
    CLIFF_GAME = 15,
    CAVE_GAME = 16,
    CAVE_ESCAPE_GAME = 17,
    PLANE_ESCAPE_GAME = 18,
  };

  struct StoryElement {
    StoryScene scene = StoryScene::JUNGLE_GAME;
    StoryMode mode = StoryMode::GAME;
    AssetRef<TextAsset> dialogue;
  };

  static inline const std::string PRE_PROLOGUE_SCENE = "s_pre_prologue";
  static inline const std::string PLANE_JUMP_SCENE = "s_plane_jump";
  static inline const std::string CREDITS_SCENE = "s_credits";
  static inline const std::string LOADING_SCENE = "s_loading";
  static inline const std::string PROLOGUE_SCENE = "s_prologue";
  static inline const std::string JUNGLE_PLANE_SCENE = "s_jungle_plane";
  static inline const std::string WORKSHOP_SCENE = "s_workshop";
  static inline const std::string CAVE_DIALOGUE_SCENE = "s_cave_dialogue";
  static inline const std::string ALIEN_SCENE = "s_alien";
  static inline const std::string PLANE_DIALOGUE_SCENE = "s_plane_dialogue";
  static inline const std::string PLANE_EPILOGUE_SCENE = "s_plane_epilogue";
  static inline const std::string JUNGLE_TUTORIAL_SCENE = "g_jungle_tutorial";
  static inline const std::string JUNGLE_SCENE = "g_jungle";
  static inline const std::string RIVER_SCENE = "g_river";
  static inline const std::string GRASS_SCENE = "g_grass";
  static inline const std::string CLIFF_SCENE = "g_cliff";
  static inline const std::string CAVE_SCENE = "g_cave";
  static inline const std::string CAVE_ESCAPE_SCENE = "g_cave_escape";
  static inline const std::string PLANE_ESCAPE_SCENE = "g_plane_escape";
  static inline const std::string MENU_SCENE = "Menu";

  // The scene a story step loads, or null for a value outside the enumeration.
  static const std::string* SceneName(StoryScene scene);
  // The level scene of an arcade choice; a value outside the enumeration opens the jungle.
  static const std::string& SceneName(ArcadeScene scene);

  static SceneGraph* instance() { return _instance.Get(); }

  std::vector<StoryElement> story;

  Mode mode() const { return _mode; }
  void set_mode(Mode m) { _mode = m; }
  int progression() const { return _progression; }
  void set_progression(int p) { _progression = p; }
  int storyLength() const { return _numStoryScenes; }
  bool loading() const { return _loading; }

  void ArcadeSceneOpen(ArcadeScene scene);
  void StoryGraphResume(int setProgression);
  void StoryGraphAdvance();
  void RestartCurrent();
  void ReturnToMenu(bool sendAnalytics) override;
  // Whether the menu now loading follows an arcade game (then it opens on the arcade panel); asked once.
  bool TakeArcadeReturn() { return std::exchange(_arcadeReturn, false); }
  bool IsStory() const override { return _mode == Mode::STORY; }
  int StoryPosition() const override { return _progression; }
  void SetDialogueText();
  void CheckTutorialSkip();
  void LoadSceneByProgression(int progression);
  void UpdateProgression();
  void SceneLoaded();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  const StoryElement* Element(int position) const;
  void OnSceneLoaded(const std::string& scene);

  static Ref<SceneGraph> _instance;
  Mode _mode = Mode::ARCADE;
  int _progression = -1;
  bool _loading = false;
  int _numStoryScenes = -1;
  bool _arcadeOpened = false;  // an arcade level was opened and no story started since
  bool _arcadeReturn = false;
};

}  // namespace borvak
