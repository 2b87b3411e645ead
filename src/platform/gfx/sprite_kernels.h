#pragma once
// Effects for a sprite's own pixels (a sprite renderer's material), used by the glitch. Offsets are fractions
// of the sprite's size, with y pointing up as on the screen.
//   "BoxResample" shows the sprite's texture shifted by ("_ResampleX", "_ResampleY"), wrapping round, so a
//                 block of the picture slides inside its own frame.
//   "ChromaAber"  takes red, green and blue each from its own offset ("_ResampleRedX", "_ResampleRedY", and the
//                 same for Green and Blue); beyond the sprite's edge a channel reads as transparent. The alpha
//                 is the largest of the three samples'.
//   "GlitchNoise" replaces the colour with the texture "_NoiseTex" tiled "_NoiseScale" times across the sprite
//                 (a hashed grey noise without one) at "_Opacity" times the sprite's own alpha. "_Time" moves
//                 the noise: it jumps to a new place 30 times a second.
//   "GlitchFade"  the calm stand-in for the noise: the noise texture's mean colour (mid grey without one) at
//                 "_Opacity" x "_Fade" (1 when not given) times the sprite's alpha; nothing moves.
#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

class SpriteKernels {
 public:
  static constexpr const char* BOX_RESAMPLE = "BoxResample";
  static constexpr const char* CHROMA_ABER = "ChromaAber";
  static constexpr const char* GLITCH_NOISE = "GlitchNoise";
  static constexpr const char* GLITCH_FADE = "GlitchFade";

  static constexpr std::uint32_t RESAMPLE_X_ID = Fnv1a32("_ResampleX");
  static constexpr std::uint32_t RESAMPLE_Y_ID = Fnv1a32("_ResampleY");
  static constexpr std::uint32_t RED_X_ID = Fnv1a32("_ResampleRedX");
  static constexpr std::uint32_t RED_Y_ID = Fnv1a32("_ResampleRedY");
  static constexpr std::uint32_t GREEN_X_ID = Fnv1a32("_ResampleGreenX");
  static constexpr std::uint32_t GREEN_Y_ID = Fnv1a32("_ResampleGreenY");
  static constexpr std::uint32_t BLUE_X_ID = Fnv1a32("_ResampleBlueX");
  static constexpr std::uint32_t BLUE_Y_ID = Fnv1a32("_ResampleBlueY");
  static constexpr std::uint32_t NOISE_TEX_ID = Fnv1a32("_NoiseTex");
  static constexpr std::uint32_t NOISE_SCALE_ID = Fnv1a32("_NoiseScale");
  static constexpr std::uint32_t OPACITY_ID = Fnv1a32("_Opacity");
  static constexpr std::uint32_t TIME_ID = Fnv1a32("_Time");
  static constexpr std::uint32_t FADE_ID = Fnv1a32("_Fade");
  static constexpr float NOISE_STEPS_PER_SECOND = 30;

  static void BoxResample(const Image& src, Image& dst, const Material& material);
  static void ChromaAber(const Image& src, Image& dst, const Material& material);
  static void GlitchNoise(const Image& src, Image& dst, const Material& material);
  static void GlitchFade(const Image& src, Image& dst, const Material& material);
};

}  // namespace borvak
