#include "effects/glitch_noise.h"

#include <algorithm>

#include "effects/reduced_motion.h"
#include "platform/time.h"

namespace borvak {

void GlitchNoise::WriteMaterial() {
  _mat.SetFloat(SpriteKernels::NOISE_SCALE_ID, textureScale);
  _mat.SetFloat(SpriteKernels::OPACITY_ID, noiseIntensity);
  _mat.SetTexture(SpriteKernels::NOISE_TEX_ID, noiseTexture.Shared());
}

void GlitchNoise::OnCreate() {
  SpriteEffect::OnCreate();
  _shownAt = Time::RealTime();
  UpdateLook();
}

void GlitchNoise::OnEnable() { _shownAt = Time::RealTime(); }

void GlitchNoise::OnFrame() { UpdateLook(); }

// The noise moves with game time; the calm veil fades in by the real clock, so a pause does not hold it.
void GlitchNoise::UpdateLook() {
  const bool calm = ReducedMotion::Enabled();
  const std::string_view want = calm ? std::string_view(SpriteKernels::GLITCH_FADE) : std::string_view(shader);
  if (_mat.Shader() != want) _mat.SetShader(std::string(want));
  if (calm) {
    const float fade = static_cast<float>((Time::RealTime() - _shownAt) / FADE_SECONDS);
    _mat.SetFloat(SpriteKernels::FADE_ID, std::clamp(fade, 0.0f, 1.0f));
  } else {
    _mat.SetFloat(SpriteKernels::TIME_ID, static_cast<float>(Time::GameTime()));
  }
}

}  // namespace borvak
