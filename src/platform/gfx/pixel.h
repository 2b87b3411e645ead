#pragma once
// Packed RGBA8 pixels: bytes in memory are R, G, B, A (the little-endian word is 0xAABBGGRR), which is the byte
// order image files and the window backend use, so frames move between them without conversion. Straight alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math.h"

namespace borvak {

using Pixel = std::uint32_t;

constexpr Pixel PackRgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr std::uint32_t PixelR(Pixel p) { return p & 0xFF; }
constexpr std::uint32_t PixelG(Pixel p) { return (p >> 8) & 0xFF; }
constexpr std::uint32_t PixelB(Pixel p) { return (p >> 16) & 0xFF; }
constexpr std::uint32_t PixelA(Pixel p) { return p >> 24; }

inline std::uint32_t ChannelToByte(float c) {
  if (!(c > 0)) return 0;  // also NaN
  if (c >= 1) return 255;
  return static_cast<std::uint32_t>(std::lround(c * 255.0f));
}
inline Pixel ColorToPixel(Color c) {
  return PackRgba(ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a));
}
inline Color PixelToColor(Pixel p) {
  return {PixelR(p) / 255.0f, PixelG(p) / 255.0f, PixelB(p) / 255.0f, PixelA(p) / 255.0f};
}

// a * b / 255, rounded, exact for all byte inputs.
constexpr std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

constexpr Pixel MultiplyPixel(Pixel p, Pixel tint) {
  return PackRgba(Mul255(PixelR(p), PixelR(tint)), Mul255(PixelG(p), PixelG(tint)), Mul255(PixelB(p), PixelB(tint)),
                  Mul255(PixelA(p), PixelA(tint)));
}

// Source over destination with weight a (0..255) for the source's colour. The result's alpha is
// a + dstA * (255 - a) / 255, so an opaque frame stays opaque.
constexpr Pixel BlendOverWeighted(Pixel src, Pixel dst, std::uint32_t a) {
  const std::uint32_t na = 255 - a;
  src |= 0xFF000000u;
  std::uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((src >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * na + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}
constexpr Pixel BlendOver(Pixel src, Pixel dst) {
  const std::uint32_t a = PixelA(src);
  if (a == 255) return src;
  if (a == 0) return dst;
  return BlendOverWeighted(src, dst, a);
}

// Straight alpha to premultiplied; alpha itself stays.
constexpr Pixel Premultiply(Pixel p) {
  const std::uint32_t a = PixelA(p);
  return PackRgba(Mul255(PixelR(p), a), Mul255(PixelG(p), a), Mul255(PixelB(p), a), a);
}

// A premultiplied source over the destination. Each channel's sum stays within a byte (the source channel is at
// most its alpha, the scaled destination at most 255 minus it), so the two halves add without carries.
constexpr Pixel BlendPremultiplied(Pixel pm, Pixel dst) {
  const std::uint32_t na = 255 - PixelA(pm);
  std::uint32_t rb = (dst & 0x00FF00FFu) * na + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ga = ((dst >> 8) & 0x00FF00FFu) * na + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return pm + (rb | ga);
}

}  // namespace borvak
