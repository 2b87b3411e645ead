#pragma once
// The options service: the arcade choices made in the menu (look, music, advance footsteps) and the
// vibration switch, which it takes from the record after every load. Long-lived.
#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class AnimatorRuntime;

class OptionsManager : public Component {
 public:
  static OptionsManager* instance() { return _instance.Get(); }
  // On when no service is registered.
  static bool vibrate();
  static bool useAdvanceSFX();

  bool applyCharacter = false;
  AssetRef<AnimController> newCharacter;
  bool applyMusix = false;
  AssetRef<AudioClip> newMusix;

  // An absent controller (clip) switches the override off and keeps the last one chosen.
  void SetCharacter(const AssetRef<AnimController>& animator);
  void SetMusix(const AssetRef<AudioClip>& musix);
  void SetUseAdvanceSFX(bool useAdvanceSFX) { _useAdvanceSFX = useAdvanceSFX; }
  void DefaultCharacter() { applyCharacter = false; }
  static void ResetArcadeOptions();
  void ApplyCharacterModel(AnimatorRuntime& animator) const;
  bool ApplyMusixChange(AssetRef<AudioClip>& musix) const;
  void SetVibration(bool vibration);
  void UpdateSavedOptions();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  static Ref<OptionsManager> _instance;
  bool _vibrate = true;
  bool _useAdvanceSFX = true;
};

}  // namespace borvak
