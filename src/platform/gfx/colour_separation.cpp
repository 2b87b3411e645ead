/*
 * Shifts red and blue sideways in opposite directions, row by row, from src into dst, which must
 * be a different image because the row pointers are __restrict.
 */
#include "platform/gfx/colour_separation.h"

#include <cmath>
#include <cstring>

namespace borvak {

int ColourSeparation::OffsetPixels(float intensity, int frameWidth) {
  if (!std::isfinite(intensity)) return 0;
  const float px = intensity * WIDTH_FRACTION_PER_INTENSITY * static_cast<float>(frameWidth);
  // Clamped while still a float, so the rounded value fits an int; an intensity of 0.5 on a
  // 1920-pixel frame gives 9.6, so 10.
  const float limit = static_cast<float>(frameWidth);
  return static_cast<int>(std::lround(px < -limit ? -limit : (px > limit ? limit : px)));
}

void ColourSeparation::Apply(const Image& src, Image& dst, const Material& material) {
  const int w = src.Width();
  const int h = src.Height();
  if (dst.Width() != w || dst.Height() != h) dst.Resize(w, h);
  const int off = OffsetPixels(material.GetFloat(INTENSITY, 0), w);
  if (off == 0) {
    std::memcpy(dst.Data(), src.Data(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Pixel));
    return;
  }
  // Red comes from x - off, blue from x + off. The interior needs no clamping, so it vectorises.
  const int a = off > 0 ? off : -off;
  const int lo = a;          // first x where both samples are inside
  const int hi = w - a;      // one past the last
  for (int y = 0; y < h; ++y) {
    const Pixel* __restrict s = src.Row(y);
    Pixel* __restrict d = dst.Row(y);
    auto clampX = [w](int x) { return x < 0 ? 0 : (x >= w ? w - 1 : x); };
    auto one = [&](int x) {
      const Pixel r = s[clampX(x - off)] & 0x000000FFu;
      const Pixel b = s[clampX(x + off)] & 0x00FF0000u;
      d[x] = (s[x] & 0xFF00FF00u) | r | b;
    };
    // With w 100 and an offset of 10, columns 0 to 9 and 90 to 99 are clamped and 10 to 89 are
    // not. With an offset of 60 the interior is empty and the edge loops meet at 60, so each
    // column is still written once.
    const int edge = lo < w ? lo : w;
    for (int x = 0; x < edge; ++x) one(x);
    for (int x = lo; x < hi; ++x) {
      d[x] = (s[x] & 0xFF00FF00u) | (s[x - off] & 0x000000FFu) | (s[x + off] & 0x00FF0000u);
    }
    for (int x = hi > edge ? hi : edge; x < w; ++x) one(x);
  }
}

}  // namespace borvak
