#include "platform/gfx/colour_kernels.h"

#include <cmath>
#include <cstring>

namespace borvak {
namespace {

// A 0..1 amount as a weight of 0..256, so that "x * w >> 8" is exact at both ends.
std::uint32_t Weight256(float amount) {
  if (!(amount > 0)) return 0;  // also NaN
  if (amount >= 1) return 256;
  return static_cast<std::uint32_t>(std::lround(amount * 256.0f));
}

std::size_t PixelCount(const Image& src, Image& dst) {
  if (dst.Width() != src.Width() || dst.Height() != src.Height()) dst.Resize(src.Width(), src.Height());
  return static_cast<std::size_t>(src.Width()) * static_cast<std::size_t>(src.Height());
}

void Copy(const Image& src, Image& dst, std::size_t n) { std::memcpy(dst.Data(), src.Data(), n * sizeof(Pixel)); }

constexpr std::uint32_t Luma(Pixel p) { return (77 * (p & 0xFF) + 150 * ((p >> 8) & 0xFF) + 29 * ((p >> 16) & 0xFF) + 128) >> 8; }

}  // namespace

void ColourKernels::Whiteness(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  const std::uint32_t w = Weight256(material.HasFloat(WHITENESS_ID) ? material.GetFloat(WHITENESS_ID) : 1.0f);
  if (w == 0) return Copy(src, dst, n);
  const Pixel* __restrict s = src.Data();
  Pixel* __restrict d = dst.Data();
  // Each colour byte c becomes c + (255 - c) * w / 256: the distance to white, weighted. Red and blue share
  // one lane of 16-bit halves, green another; no half overflows ((255 * 256) < 65536).
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel p = s[i];
    const Pixel inv = ~p;
    const std::uint32_t rb = ((inv & 0x00FF00FFu) * w >> 8) & 0x00FF00FFu;
    const std::uint32_t g = ((inv & 0x0000FF00u) * w >> 8) & 0x0000FF00u;
    d[i] = p + rb + g;
  }
}

void ColourKernels::Greyscale(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  float b = material.GetFloat(BRIGHTNESS_ID, 0);
  if (!std::isfinite(b)) b = 0;
  b = b < -1 ? -1 : (b > 1 ? 1 : b);
  const int add = static_cast<int>(std::lround(b * 255.0f));
  const Pixel* __restrict s = src.Data();
  Pixel* __restrict d = dst.Data();
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel p = s[i];
    int v = static_cast<int>(Luma(p)) + add;
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    d[i] = (p & 0xFF000000u) | u | (u << 8) | (u << 16);
  }
}

void ColourKernels::Desaturation(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  const std::uint32_t k = Weight256(material.GetFloat(DESATURATION_ID, 0));
  if (k == 0) return Copy(src, dst, n);
  const std::uint32_t keep = 256 - k;
  const Pixel* __restrict s = src.Data();
  Pixel* __restrict d = dst.Data();
  // c * (256 - k) + luma * k stays below 65536 in each 16-bit half, so red and blue go together.
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel p = s[i];
    const std::uint32_t l = Luma(p) * k + 128;
    const std::uint32_t rb = (((p & 0x00FF00FFu) * keep + (l | (l << 16))) >> 8) & 0x00FF00FFu;
    const std::uint32_t g = ((((p >> 8) & 0xFFu) * keep + l) & 0xFF00u);
    d[i] = (p & 0xFF000000u) | rb | g;
  }
}

}  // namespace borvak
