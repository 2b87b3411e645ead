/*
 * Each setter copies its button's own field into the class-wide choice, and the load step hands
 * that choice to the options manager before the scene graph opens the level. SetLevel has to run
 * before SetCharacter, which picks the look by the level already chosen.
 */
#include "scenes/arcade_loader.h"

#include "persistence/options_manager.h"

namespace borvak {

void ArcadeLoader::Reset() {
  _level = SceneGraph::ArcadeScene::JUNGLE;
  _character = {};
  _musix = {};
}

void ArcadeLoader::SetLevel() { _level = level; }

void ArcadeLoader::SetCharacter() {
  _character = {};
  for (const CharacterAnimationController& c : characterControllers)
    if (c.level == _level) {
      // The loop goes on after a match, so of two entries for one level the later wins.
      _character = c.character;
      _useFootsteps = c.useAdvanceSFX;
    }
  // A button without a look for this level still gives one: its first.
  if (!_character && !characterControllers.empty()) _character = characterControllers.front().character;
}

void ArcadeLoader::SetMusix() { _musix = musix; }

void ArcadeLoader::AnimationComplete() { ArcadeLoadWithState(); }

void ArcadeLoader::ArcadeLoadWithState() {
  if (OptionsManager* om = OptionsManager::instance()) {
    om->SetCharacter(_character);
    om->SetMusix(_musix);
    om->SetUseAdvanceSFX(_useFootsteps);
  }
  if (SceneGraph* sg = SceneGraph::instance()) sg->ArcadeSceneOpen(_level);
}

}  // namespace borvak
