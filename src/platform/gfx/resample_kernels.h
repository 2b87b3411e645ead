#pragma once
// Full-screen effects that move the picture; samples beyond the frame's edge repeat the edge.
//   "Shake"     moves the whole frame by ("_ResampleX" x width x sin(t x "_FreqX"), "_ResampleY" x height x
//               cos(t x "_FreqY")) pixels, rounded, with t = "_Time" in seconds. A positive y moves it up.
//   "DodgeZoom" magnifies the frame by 1 + "_Zoom" about a point a quarter of the width off the centre towards
//               the side "_xDir" gives (1 right, -1 left, 0 the centre), so the picture rushes away from the
//               direction of a dodge. Nearest-neighbour, like the renderer.
// Both copy whole rows (shake) or gather through a column table built once a frame (zoom); a zoom row that
// repeats the row above is copied.
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

class ResampleKernels {
 public:
  static constexpr const char* SHAKE = "Shake";
  static constexpr const char* DODGE_ZOOM = "DodgeZoom";
  static constexpr std::uint32_t RESAMPLE_X_ID = Fnv1a32("_ResampleX");
  static constexpr std::uint32_t RESAMPLE_Y_ID = Fnv1a32("_ResampleY");
  static constexpr std::uint32_t FREQ_X_ID = Fnv1a32("_FreqX");
  static constexpr std::uint32_t FREQ_Y_ID = Fnv1a32("_FreqY");
  static constexpr std::uint32_t TIME_ID = Fnv1a32("_Time");
  static constexpr std::uint32_t ZOOM_ID = Fnv1a32("_Zoom");
  static constexpr std::uint32_t X_DIR_ID = Fnv1a32("_xDir");
  // Larger zooms are held here: the effect is a punch, not a magnifier.
  static constexpr float MAX_ZOOM = 4;

  struct Offset {
    int x = 0, y = 0;
  };
  static Offset ShakeOffset(const Material& material, int width, int height);

  static void Shake(const Image& src, Image& dst, const Material& material);
  static void DodgeZoom(const Image& src, Image& dst, const Material& material);
  // Room in the calling thread's scratch for frames this wide.
  static void Reserve(int width);
};

}  // namespace borvak
