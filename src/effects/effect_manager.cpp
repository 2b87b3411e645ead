/*
 * Passes each feedback request to its effect module and does nothing when that module is absent.
 * The first manager created becomes the shared instance and registers as the effect link. A strong
 * shake borrows the ordinary shake module: it raises the strength, and the module's end event
 * brings it back to 1. Vibration requests stop at once when the player's option is off.
 */
#include "effects/effect_manager.h"

#include "persistence/options_manager.h"
#include "platform/device.h"
#include "platform/entity.h"
#include "platform/trace.h"

namespace borvak {

Ref<EffectManager> EffectManager::_instance;

void EffectManager::OnCreate() {
  if (!_instance) {
    _instance = this;
    EffectLink::Register(this, this);
  } else if (_instance.Get() != this) {
    Entity::Destroy(GetEntity());
  }
  _vibrator = Device::HasVibrator();
}

void EffectManager::OnDestroyed() {
  // The remembered shake is used rather than screenShake, since that field may refer to another
  // module by now.
  if (ShakeEffect* s = _resetSubscribed.Get()) s->effectEnd.Unsubscribe(this, &EffectManager::ResetShakeStrength);
  if (_instance.Get() == this) _instance = nullptr;
  EffectLink::Unregister(this);
}

void EffectManager::TriggerHitEffect() {
  if (EffectModule* m = hitEffect.Get()) m->TimedEffect();
}

void EffectManager::TriggerScreenShake() {
  if (ShakeEffect* s = screenShake.Get()) s->TimedEffect();
}

void EffectManager::TriggerStrongScreenShake() {
  ShakeEffect* s = screenShake.Get();
  if (!s) return;
  s->SetShakeStrength(STRONG_SHAKE);
  // Restarting a running shake raises no end event, so a second strong shake keeps its strength
  // until its own end.
  s->TimedEffect();
  s->effectEnd.Subscribe(this, &EffectManager::ResetShakeStrength);
  _resetSubscribed = s;
}

void EffectManager::ResetShakeStrength() {
  ShakeEffect* s = screenShake.Get();
  if (!s) return;
  s->SetShakeStrength(1);
  // The handler removes itself, so the ends of later ordinary shakes do not come here.
  s->effectEnd.Unsubscribe(this, &EffectManager::ResetShakeStrength);
  _resetSubscribed = nullptr;
}

void EffectManager::TriggerRightDodge() {
  if (DodgeZoomEffect* z = dodgeZoom.Get()) {
    z->SetDirection(1);
    z->TimedEffect();
  }
}

void EffectManager::TriggerLeftDodge() {
  if (DodgeZoomEffect* z = dodgeZoom.Get()) {
    z->SetDirection(-1);
    z->TimedEffect();
  }
}

void EffectManager::StartBossEffect() {
  if (EffectModule* m = bossEffect.Get()) m->EnableEffect();
}

void EffectManager::EndBossEffect() {
  if (EffectModule* m = bossEffect.Get()) m->DisableEffect();
}

void EffectManager::TriggerDeviceVibration(int lengthMs) {
  if (!OptionsManager::vibrate()) return;
  // A negative length and a missing vibrator both become -1, which is still traced and passed on.
  const int ms = lengthMs < 0 || !_vibrator ? -1 : lengthMs;
  if (Trace::Enabled()) Trace::Emit("vibrate", {{"ms", ms}});
  Device::Vibrate(ms);
}

void EffectManager::TriggerDeviceVibrationPattern(const std::vector<long>& patternMs, int repeat) {
  if (!OptionsManager::vibrate() || !_vibrator) return;
  if (Trace::Enabled()) {
    long on = 0;
    // Odd indexes are the on times: {0, 100, 50, 200} traces 300. Negative entries count as 0.
    for (std::size_t i = 1; i < patternMs.size(); i += 2) on += patternMs[i] > 0 ? patternMs[i] : 0;
    Trace::Emit("vibrate", {{"ms", on}, {"pattern", patternMs}, {"repeat", repeat}});
  }
  Device::VibratePattern(patternMs, repeat);
}

}  // namespace borvak
