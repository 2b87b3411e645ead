#pragma once
// The arcade menu's choice of level, look and music. The choice is class-wide and outlives scene loads:
// the level, character and music buttons are different instances, and the menu's closing animation, on yet
// another, opens the level with what they chose.
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "scenes/character_animation_controller.h"
#include "scenes/scene_graph.h"

namespace borvak {

class ArcadeLoader : public Component {
 public:
  SceneGraph::ArcadeScene level = SceneGraph::ArcadeScene::JUNGLE;
  std::vector<CharacterAnimationController> characterControllers;
  AssetRef<AudioClip> musix;

  static SceneGraph::ArcadeScene ChosenLevel() { return _level; }
  static const AssetRef<AnimController>& ChosenCharacter() { return _character; }
  static const AssetRef<AudioClip>& ChosenMusix() { return _musix; }
  static bool UseFootsteps() { return _useFootsteps; }

  // Forgets the level, look and music; whether footsteps sound is kept.
  static void Reset();
  void SetLevel();
  void SetCharacter();
  void SetMusix();
  void AnimationComplete();
  void ArcadeLoadWithState();

 private:
  static inline SceneGraph::ArcadeScene _level = SceneGraph::ArcadeScene::JUNGLE;
  static inline AssetRef<AnimController> _character;
  static inline AssetRef<AudioClip> _musix;
  static inline bool _useFootsteps = true;
};

}  // namespace borvak
