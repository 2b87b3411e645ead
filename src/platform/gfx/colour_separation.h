#pragma once
// Colour separation: the red channel is taken from the left and the blue from the right, by an offset of
// "_Intensity" x 1% of the frame width (rounded to whole pixels; negative swaps the sides). Green and alpha stay.
// Samples beyond the frame's edge repeat the edge column.
#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

class ColourSeparation {
 public:
  static constexpr float WIDTH_FRACTION_PER_INTENSITY = 0.01f;
  static constexpr std::uint32_t INTENSITY = Fnv1a32("_Intensity");

  static int OffsetPixels(float intensity, int frameWidth);
  static void Apply(const Image& src, Image& dst, const Material& material);
};

}  // namespace borvak
