/*
 * Describes the screen and sprite effect components to the registry: their names, their bases, and
 * the fields and operations offered by name. A single function does it all in chained builder
 * calls, with a template helper for the members that two toggling components have in common. Apart
 * from ImageEffect, which is only named as a base here, each base type is registered ahead of the
 * types built on it. Every string is paired with a member pointer by hand, and the compiler checks
 * the pointer but not the string.
 */
#include "effects/screen_effects_components.h"

#include "effects/basic_effect.h"
#include "effects/box_resample.h"
#include "effects/chroma_aber.h"
#include "effects/colour_sep_effect.h"
#include "effects/desaturation.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/effect_manager.h"
#include "effects/effect_module.h"
#include "effects/enable_material.h"
#include "effects/enable_shader.h"
#include "effects/glitch_manager.h"
#include "effects/glitch_noise.h"
#include "effects/greyscale.h"
#include "effects/reduced_motion_option.h"
#include "effects/reflection_system.h"
#include "effects/replacement_shader.h"
#include "effects/screen_scan.h"
#include "effects/shake_effect.h"
#include "effects/slider_testing.h"
#include "effects/sprite_effect.h"
#include "effects/test_button.h"
#include "effects/test_manager.h"
#include "effects/white_effect.h"
#include "effects/white_fade_effect.h"
#include "platform/registry.h"
#include "platform/render/image_effect.h"

namespace borvak {

namespace {
// T is deduced from the builder, so the two types need no common base, just members with these
// three names. The parameter is a non-const reference and binds to what a chained Field call
// returns, so that call has to give back an lvalue, not a fresh builder.
template <class T>
void ToggledFields(Registry::ComponentBuilder<T>& b) {
  b.Field("m_initial", &T::m_initial).Field("m_input", &T::m_input).Op("ToggleEnable", &T::ToggleEnable);
}
}  // namespace

void RegisterScreenEffectComponents() {
  // Held by reference, so that the entries land in the registry itself.
  Registry& r = Registry::Get();

  // The timing and switching operations are listed once here, and the effects below name this type
  // as their base instead of repeating them.
  r.Component<EffectModule>("EffectModule")
      .Base<ImageEffect>()
      .Op("TimedEffect", &EffectModule::TimedEffect)
      .Op("EnableEffect", &EffectModule::EnableEffect)
      .Op("DisableEffect", &EffectModule::DisableEffect);
  r.Component<BasicEffect>("BasicEffect").Base<EffectModule>();
  // Greyscale copies brightness into its material in OnCreate, so the value has to be set before
  // then to show.
  r.Component<Greyscale>("Greyscale").Base<EffectModule>().Field("brightness", &Greyscale::brightness);
  r.Component<WhiteEffect>("WhiteEffect").Base<EffectModule>().Field("effectLength", &WhiteEffect::effectLength);
  r.Component<WhiteFadeEffect>("WhiteFadeEffect").Base<EffectModule>().Field("effectLength", &WhiteFadeEffect::effectLength);
  r.Component<ColourSepEffect>("ColourSepEffect")
      .Base<EffectModule>()
      .Field("effectLength", &ColourSepEffect::effectLength)
      .Field("effectMult", &ColourSepEffect::effectMult);
  r.Component<Desaturation>("Desaturation")
      .Base<EffectModule>()
      .Field("maxDesatAmount", &Desaturation::maxDesatAmount)
      .Field("fadeLength", &Desaturation::fadeLength);
  r.Component<DodgeZoomEffect>("DodgeZoomEffect")
      .Base<EffectModule>()
      .Field("effectLength", &DodgeZoomEffect::effectLength)
      .Field("zoomAmount", &DodgeZoomEffect::zoomAmount)
      .Op("SetDirection", &DodgeZoomEffect::SetDirection);
  r.Component<ShakeEffect>("ShakeEffect")
      .Base<EffectModule>()
      .Field("effectLength", &ShakeEffect::effectLength)
      .Field("resampleX", &ShakeEffect::resampleX)
      .Field("resampleY", &ShakeEffect::resampleY)
      .Field("freqX", &ShakeEffect::freqX)
      .Field("freqY", &ShakeEffect::freqY)
      .Op("SetShakeStrength", &ShakeEffect::SetShakeStrength);
  r.Component<SliderTesting>("SliderTesting")
      .Base<EffectModule>()
      .Field("slider", &SliderTesting::slider)
      .Op("OnSliderChanged", &SliderTesting::OnSliderChanged);

  using EM = EffectManager;
  // The alias only shortens the member pointers; the registered name stays the full one.
  r.Component<EM>("EffectManager")
      .Field("hitEffect", &EM::hitEffect)
      .Field("screenShake", &EM::screenShake)
      .Field("dodgeZoom", &EM::dodgeZoom)
      .Field("bossEffect", &EM::bossEffect)
      .Op("TriggerHitEffect", &EM::TriggerHitEffect)
      .Op("TriggerScreenShake", &EM::TriggerScreenShake)
      .Op("TriggerStrongScreenShake", &EM::TriggerStrongScreenShake)
      .Op("ResetShakeStrength", &EM::ResetShakeStrength)
      .Op("TriggerRightDodge", &EM::TriggerRightDodge)
      .Op("TriggerLeftDodge", &EM::TriggerLeftDodge)
      .Op("StartBossEffect", &EM::StartBossEffect)
      .Op("EndBossEffect", &EM::EndBossEffect)
      .Op("TriggerDeviceVibration", &EM::TriggerDeviceVibration);

  // The shader is listed on the base alone. A derived type can fill it in its constructor, as
  // GlitchNoise does, so a value set through this field afterwards replaces that default.
  r.Component<SpriteEffect>("SpriteEffect").Field("shader", &SpriteEffect::shader);
  r.Component<BoxResample>("BoxResample")
      .Base<SpriteEffect>()
      .Field("resampleX", &BoxResample::resampleX)
      .Field("resampleY", &BoxResample::resampleY);
  // A record is a plain group of values, not a component; it comes ahead of ChromaAber, which has
  // the shaderProperties field.
  r.Record<ChromaAberProps>("ChromaAberProps")
      .Field("resampleRedX", &ChromaAberProps::resampleRedX)
      .Field("resampleRedY", &ChromaAberProps::resampleRedY)
      .Field("resampleGreenX", &ChromaAberProps::resampleGreenX)
      .Field("resampleGreenY", &ChromaAberProps::resampleGreenY)
      .Field("resampleBlueX", &ChromaAberProps::resampleBlueX)
      .Field("resampleBlueY", &ChromaAberProps::resampleBlueY);
  r.Component<ChromaAber>("ChromaAber")
      .Base<SpriteEffect>()
      .Field("shaderProperties", &ChromaAber::shaderProperties)
      .Op("SetResamplesToZero", &ChromaAber::SetResamplesToZero);
  // All three reach the material through WriteMaterial. The per-frame update touches just the
  // shader and its time or fade, so a value changed later does not show until WriteMaterial runs
  // again.
  r.Component<GlitchNoise>("GlitchNoise")
      .Base<SpriteEffect>()
      .Field("noiseTexture", &GlitchNoise::noiseTexture)
      .Field("textureScale", &GlitchNoise::textureScale)
      .Field("noiseIntensity", &GlitchNoise::noiseIntensity);

  // ApplyGlitch and the maxGlitchAttained event are not listed, so a name lookup for them finds
  // nothing from this entry.
  r.Component<GlitchManager>("GlitchManager")
      .Field("numGlitches", &GlitchManager::numGlitches)
      .Field("applyPow", &GlitchManager::applyPow)
      .Field("glitchObjects", &GlitchManager::glitchObjects)
      .Op("IncreaseGlitch", &GlitchManager::IncreaseGlitch)
      .Op("SetMaxGlitch", &GlitchManager::SetMaxGlitch)
      .Op("DisableGlitch", &GlitchManager::DisableGlitch);
  r.Component<ScreenScan>("ScreenScan")
      .Field("SCREEN_EPSILON", &ScreenScan::SCREEN_EPSILON)
      .Field("scanDir", &ScreenScan::scanDir)
      .Field("scanSpeed", &ScreenScan::scanSpeed);

  // Read once, on the component's first frame; left empty, the camera keeps drawing as before.
  r.Component<ReplacementShader>("ReplacementShader").Field("m_shader", &ReplacementShader::m_shader);
  // Both values are read in OnCreate alone, so they must be in place by then; a later renderWidth
  // does not resize the texture.
  r.Component<ReflectionSystem>("ReflectionSystem")
      .Field("renderTexture", &ReflectionSystem::renderTexture)
      .Field("renderWidth", &ReflectionSystem::renderWidth);
  // Each enumerator is paired with its name by hand, so a new one needs an entry here too.
  r.Enum<EnableType>("EnableType", {{"TAP", EnableType::TAP}, {"LEFT", EnableType::LEFT}, {"RIGHT", EnableType::RIGHT}});
  // The component's own field goes in first, and the helper then adds the shared members to the
  // same builder.
  ToggledFields(r.Component<EnableMaterial>("EnableMaterial").Field("m_material", &EnableMaterial::m_material));
  ToggledFields(r.Component<EnableShader>("EnableShader").Field("m_shader", &EnableShader::m_shader));
  r.Component<TestManager>("TestManager");
  r.Component<TestButton>("TestButton")
      .Op("SetHighProgression", &TestButton::SetHighProgression)
      .Op("AddScrap", &TestButton::AddScrap)
      .Op("AddPaint", &TestButton::AddPaint);

  // The label and the picture are each optional, since the update skips whichever is unset.
  // ReducedMotionClick already refreshes both, so UpdateReducedMotionText is needed by itself only
  // when the setting was changed elsewhere.
  r.Component<ReducedMotionOption>("ReducedMotionOption")
      .Field("reducedMotionText", &ReducedMotionOption::reducedMotionText)
      .Field("reducedMotionImage", &ReducedMotionOption::reducedMotionImage)
      .Field("onSprite", &ReducedMotionOption::onSprite)
      .Field("offSprite", &ReducedMotionOption::offSprite)
      .Op("ReducedMotionClick", &ReducedMotionOption::ReducedMotionClick)
      .Op("UpdateReducedMotionText", &ReducedMotionOption::UpdateReducedMotionText);
}

}  // namespace borvak
