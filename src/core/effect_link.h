#pragma once
// The scene's screen effects and vibration as the folders below effects/ see them (the options' feedback
// buzz, a widget's shake). The effect service (effects/effect_manager.h) registers itself; Current() is null
// while the scene has none, and every call is then skipped.
#include "core/current_link.h"
#include "platform/component.h"

namespace borvak {

class EffectLink {
 public:
  static constexpr float STRONG_SHAKE = 5;
  static constexpr int HIT_VIBRATION_MS = 150;
  static constexpr int STRONG_VIBRATION_MS = 250;

  virtual ~EffectLink() = default;
  virtual void TriggerHitEffect() = 0;
  virtual void TriggerScreenShake() = 0;
  // Five times the swing for one shake; strength 1 again when it ends.
  virtual void TriggerStrongScreenShake() = 0;
  virtual void TriggerRightDodge() = 0;
  virtual void TriggerLeftDodge() = 0;
  virtual void StartBossEffect() = 0;
  virtual void EndBossEffect() = 0;
  // A negative length asks for the platform's default vibration.
  virtual void TriggerDeviceVibration(int lengthMs) = 0;

  static EffectLink* Current() { return CurrentLink<EffectLink>::Get(); }
  static void Register(Component* owner, EffectLink* link) { CurrentLink<EffectLink>::Set(owner, link); }
  static void Unregister(const Component* owner) { CurrentLink<EffectLink>::Clear(owner); }
};

}  // namespace borvak
