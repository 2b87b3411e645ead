/*
 * Keeps one long-lived instance holding the menu's choices and the vibration switch. The first
 * component created becomes the instance and survives scene loads; a later one destroys its
 * entity. The vibration switch is read from the stat manager on the first frame and after each
 * completed load, and written back by SetVibration.
 */
#include "persistence/options_manager.h"

#include "core/effect_link.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator_runtime.h"
#include "platform/entity.h"

namespace borvak {

Ref<OptionsManager> OptionsManager::_instance;

bool OptionsManager::vibrate() { return _instance ? _instance->_vibrate : true; }
bool OptionsManager::useAdvanceSFX() { return _instance ? _instance->_useAdvanceSFX : true; }

void OptionsManager::OnCreate() {
  if (!_instance) {
    _instance = this;
    GetEntity()->SetSurvivesSceneLoad(true);
  } else if (_instance.Get() != this) {
    Entity::Destroy(GetEntity());
  }
}

void OptionsManager::OnDestroyed() {
  // A duplicate being destroyed must not clear the pointer to the instance that stays.
  if (_instance.Get() == this) _instance = nullptr;
}

void OptionsManager::OnEnable() { StatManager::loadingCompleted.Subscribe(this, &OptionsManager::UpdateSavedOptions); }
void OptionsManager::OnDisable() { StatManager::loadingCompleted.Unsubscribe(this, &OptionsManager::UpdateSavedOptions); }

void OptionsManager::OnFirstFrame() {
  // Reads the record without waiting for the event, which covers a load that completed before
  // OnEnable subscribed.
  if (StatManager* stats = StatManager::instance()) _vibrate = stats->sd.vibrationEnabled;
}

void OptionsManager::SetCharacter(const AssetRef<AnimController>& animator) {
  if (!animator) {
    applyCharacter = false;
    return;
  }
  newCharacter = animator;
  applyCharacter = true;
}

void OptionsManager::SetMusix(const AssetRef<AudioClip>& musix) {
  if (!musix) {
    applyMusix = false;
    return;
  }
  newMusix = musix;
  applyMusix = true;
}

void OptionsManager::ResetArcadeOptions() {
  if (OptionsManager* o = instance()) {
    o->applyCharacter = false;
    o->applyMusix = false;
  }
}

void OptionsManager::ApplyCharacterModel(AnimatorRuntime& animator) const {
  // Both are tested because applyCharacter is a public, registered field and can be on with no
  // controller chosen.
  if (applyCharacter && newCharacter) animator.SetController(newCharacter.Shared());
}

bool OptionsManager::ApplyMusixChange(AssetRef<AudioClip>& musix) const {
  // The argument is overwritten even when the override is off, possibly with an empty clip; the
  // result tells the caller whether the override is on.
  musix = newMusix;
  return applyMusix;
}

void OptionsManager::SetVibration(bool vibration) {
  _vibrate = vibration;
  if (StatManager* stats = StatManager::instance()) {
    stats->sd.vibrationEnabled = vibrate();
    // Saved at once, so the choice does not wait for another save.
    stats->Save(StatManager::DATA_FILE_NAME);
  }
  // Switched on, one default-length buzz says so.
  if (EffectLink* fx = EffectLink::Current(); fx && vibration) fx->TriggerDeviceVibration(-1);
}

void OptionsManager::UpdateSavedOptions() {
  if (StatManager* stats = StatManager::instance()) _vibrate = stats->sd.vibrationEnabled;
}

}  // namespace borvak
