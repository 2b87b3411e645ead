#pragma once
// The scene's effect service: one operation per kind of feedback, over four effect modules on the camera (a
// hit flash, a shake, a dodge zoom and a boss effect, each of which a scene may leave out) and the device's
// vibrator. Every vibration asked for while the saved vibration option is on is traced as "vibrate".
#include <vector>

#include "core/effect_link.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/effect_module.h"
#include "effects/shake_effect.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class EffectManager : public Component, public EffectLink {
 public:

  Ref<EffectModule> hitEffect;
  Ref<ShakeEffect> screenShake;
  Ref<DodgeZoomEffect> dodgeZoom;
  Ref<EffectModule> bossEffect;

  static EffectManager* instance() { return _instance.Get(); }

  void TriggerHitEffect() override;
  void TriggerScreenShake() override;
  void TriggerStrongScreenShake() override;
  void ResetShakeStrength();
  void TriggerRightDodge() override;
  void TriggerLeftDodge() override;
  void StartBossEffect() override;
  void EndBossEffect() override;
  void TriggerDeviceVibration(int lengthMs) override;
  // Alternating off and on milliseconds; repeat is the index to repeat from, -1 for once.
  void TriggerDeviceVibrationPattern(const std::vector<long>& patternMs, int repeat);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static Ref<EffectManager> _instance;
  bool _vibrator = false;
  Ref<ShakeEffect> _resetSubscribed;  // the shake whose end ResetShakeStrength listens to
};

}  // namespace borvak
