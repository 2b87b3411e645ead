// The effect service: one per scene, its module operations skipped where a module is unset, the strong
// shake's reset, and vibration as the options allow it; and its callers outside the level (the triggered
// animation's shake, the options' vibration switch).
#include <gtest/gtest.h>

#include <vector>

#include "effects/desaturation.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/effect_manager.h"
#include "effects/shake_effect.h"
#include "effects/white_fade_effect.h"
#include "effects_fixture.h"
#include "persistence/options_manager.h"
#include "platform/gfx/resample_kernels.h"
#include "widgets/triggered_animation.h"

namespace borvak::effects_test {
namespace {

using RK = ResampleKernels;

class EffectManagerTest : public EffectsTest {
 protected:
  // A service with all four modules on the camera.
  EffectManager* Full() {
    hit = Add<WhiteFadeEffect>();
    shake = Add<ShakeEffect>();
    zoom = Add<DodgeZoomEffect>();
    boss = Add<Desaturation>();
    return Add<EffectManager>(Make("EffectManager"), [this](EffectManager& fx) {
      fx.hitEffect = hit;
      fx.screenShake = shake;
      fx.dodgeZoom = zoom;
      fx.bossEffect = boss;
    });
  }
  static std::vector<int> Vibrations() {
    std::vector<int> v;
    for (const VibrationRecord& r : Device::VibrationLog()) v.push_back(r.pattern.empty() ? r.milliseconds : -100);
    return v;
  }
  WhiteFadeEffect* hit = nullptr;
  ShakeEffect* shake = nullptr;
  DodgeZoomEffect* zoom = nullptr;
  Desaturation* boss = nullptr;
};

TEST_F(EffectManagerTest, TheFirstServiceRegistersAndALaterOneRemovesItself) {
  EXPECT_EQ(EffectManager::instance(), nullptr);
  auto* first = Add<EffectManager>(Make("First"));
  Entity* second = Make("Second");
  Add<EffectManager>(second);
  EXPECT_EQ(EffectManager::instance(), first);
  Frames();
  EXPECT_EQ(Entity::Find("Second"), nullptr);
  Entity::Destroy(first->GetEntity());
  Frames();
  EXPECT_EQ(EffectManager::instance(), nullptr);
}

TEST_F(EffectManagerTest, EveryOperationOnAnUnsetModuleIsSkipped) {
  EffectManager* fx = Add<EffectManager>(Make("EffectManager"));
  fx->TriggerHitEffect();
  fx->TriggerScreenShake();
  fx->TriggerStrongScreenShake();
  fx->ResetShakeStrength();
  fx->TriggerRightDodge();
  fx->TriggerLeftDodge();
  fx->StartBossEffect();
  fx->EndBossEffect();
  Frames(2);
  SUCCEED();
}

TEST_F(EffectManagerTest, EachOperationDrivesItsModule) {
  EffectManager* fx = Full();
  fx->TriggerHitEffect();
  EXPECT_TRUE(hit->Running());
  fx->TriggerScreenShake();
  EXPECT_TRUE(shake->Running());
  fx->TriggerRightDodge();
  EXPECT_FLOAT_EQ(zoom->CurrentMaterial()->GetFloat(RK::X_DIR_ID), 1);
  EXPECT_TRUE(zoom->Running());
  fx->TriggerLeftDodge();
  EXPECT_FLOAT_EQ(zoom->CurrentMaterial()->GetFloat(RK::X_DIR_ID), -1);
  fx->StartBossEffect();
  Advance(3);
  EXPECT_TRUE(boss->Running());
  EXPECT_FALSE(hit->Running());
  fx->EndBossEffect();
  EXPECT_FALSE(boss->Running());
}

TEST_F(EffectManagerTest, AStrongShakeSwingsFiveTimesAsFarOnceAndThenStrengthOneReturns) {
  EffectManager* fx = Full();
  const Material& m = *shake->CurrentMaterial();
  fx->TriggerStrongScreenShake();
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.025f);
  EXPECT_FLOAT_EQ(m.GetFloat(RK::FREQ_X_ID), 125);
  Advance(0.11f);
  EXPECT_FALSE(shake->Running());
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.005f);
  EXPECT_FLOAT_EQ(m.GetFloat(RK::FREQ_X_ID), 50);
  // A plain shake after it is plain: the reset no longer listens.
  fx->TriggerScreenShake();
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.005f);

  // Asked for while a shake runs, the strong one keeps the running strength; the end restores 1 all the same.
  Advance(0.05f);
  fx->TriggerStrongScreenShake();
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.005f);
  shake->SetShakeStrength(3);  // ignored: it runs
  Advance(0.11f);
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.005f);
}

TEST_F(EffectManagerTest, VibrationFollowsTheOptionAndNegativeLengthsAskForTheDefault) {
  EffectManager* fx = Full();
  fx->TriggerDeviceVibration(150);
  fx->TriggerDeviceVibration(-1);
  fx->TriggerDeviceVibration(-40);
  fx->TriggerDeviceVibrationPattern({0, 100, 50, 200}, -1);
  EXPECT_EQ(Vibrations(), (std::vector<int>{150, -1, -1, -100}));  // no options service: vibration counts as on

  auto* options = Add<OptionsManager>(Make("Options"));
  options->SetVibration(false);
  fx->TriggerDeviceVibration(150);
  fx->TriggerDeviceVibration(-1);
  fx->TriggerDeviceVibrationPattern({0, 100}, 0);
  EXPECT_EQ(Vibrations().size(), 4u);

  // Switching it on buzzes once, at the default length.
  options->SetVibration(true);
  EXPECT_EQ(Vibrations(), (std::vector<int>{150, -1, -1, -100, -1}));
}

TEST_F(EffectManagerTest, ATriggeredAnimationsShakeIsStrongWithAFlashAndAQuarterSecondBuzz) {
  EffectManager* fx = Full();
  Entity* sign = Make("Sign");
  auto* anim = Add<TriggeredAnimation>(sign, [](TriggeredAnimation& t) { t.triggerY = -100; });
  anim->TriggerShake();
  EXPECT_TRUE(shake->Running());
  EXPECT_FLOAT_EQ(shake->CurrentMaterial()->GetFloat(RK::RESAMPLE_X_ID), 0.025f);
  EXPECT_TRUE(hit->Running());
  EXPECT_EQ(Vibrations(), std::vector<int>{EffectManager::STRONG_VIBRATION_MS});
  // Without the service nothing happens.
  Entity::Destroy(fx->GetEntity());
  Advance(0.2f);
  anim->TriggerShake();
  EXPECT_FALSE(shake->Running());
  EXPECT_EQ(Vibrations().size(), 1u);
}

}  // namespace
}  // namespace borvak::effects_test
