#pragma once
// Full-screen colour effects, pixel by pixel, alpha untouched:
//   "Whiteness"    towards white by "_Whiteness" (0..1; 1 when the material does not give it),
//   "Greyscale"    the frame's luma plus "_Brightness" (a fraction of full white, may be negative),
//   "Desaturation" towards its luma by "_Desaturation" (0..1).
// Luma weighs red, green and blue 77, 150 and 29 of 256. Amounts outside their range are clamped; a value that
// is not a number counts as 0. Each pass is one sweep over the frame, several pixels at a time where the
// processor allows (SSE2, AVX2), with the same result to the bit as one pixel at a time.
#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

class ColourKernels {
 public:
  static constexpr const char* WHITENESS = "Whiteness";
  static constexpr const char* GREYSCALE = "Greyscale";
  static constexpr const char* DESATURATION = "Desaturation";
  static constexpr std::uint32_t WHITENESS_ID = Fnv1a32("_Whiteness");
  static constexpr std::uint32_t BRIGHTNESS_ID = Fnv1a32("_Brightness");
  static constexpr std::uint32_t DESATURATION_ID = Fnv1a32("_Desaturation");

  static void Whiteness(const Image& src, Image& dst, const Material& material);
  static void Greyscale(const Image& src, Image& dst, const Material& material);
  static void Desaturation(const Image& src, Image& dst, const Material& material);

  // At most this many pixels at a time: 8 (the default) takes the widest the processor has, 4 SSE2, 1 none.
  // For tests and benchmarks of the narrower paths.
  static void LimitVectorWidth(int pixels);
};

}  // namespace borvak
