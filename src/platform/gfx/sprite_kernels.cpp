/*
 * Computes a sprite's new pixels from its own pixels, the material's numbers and, for the noise
 * effects, an optional texture. Each effect fits dst, stops on an empty sprite, turns fractions
 * into whole pixels or an opacity byte, and then writes the whole destination. BoxResample and
 * ChromaAber read from shifted places, whereas GlitchNoise and GlitchFade keep only the source's
 * alpha and supply the colour themselves. No state is kept between calls, so equal inputs give
 * equal pictures.
 */
#include "platform/gfx/sprite_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace borvak {
namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

void Fit(const Image& src, Image& dst) {
  if (dst.Width() != src.Width() || dst.Height() != src.Height()) dst.Resize(src.Width(), src.Height());
}

// A fraction of a size as whole pixels; offsets beyond one size wrap or leave the sprite anyway.
int Pixels(float fraction, int size) {
  const float px = std::clamp(Finite(fraction), -4.0f, 4.0f) * static_cast<float>(size);
  return static_cast<int>(std::lround(px));
}

// In C++ the remainder takes the sign of v: -3 % 10 is -3, which becomes 7. n must be positive.
int Wrap(int v, int n) {
  const int m = v % n;
  return m < 0 ? m + n : m;
}

// A fixed mixing of the bits, so the noise repeats exactly for the same input. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Half opacity gives 127.5, rounded to 128; a NaN gives 0, which is fully transparent.
std::uint32_t OpacityByte(float opacity) {
  const float o = std::clamp(Finite(opacity), 0.0f, 1.0f);
  return static_cast<std::uint32_t>(std::lround(o * 255.0f));
}

}  // namespace

void SpriteKernels::BoxResample(const Image& src, Image& dst, const Material& material) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  const int ox = Wrap(Pixels(material.GetFloat(RESAMPLE_X_ID, 0), w), w);
  const int oy = Wrap(Pixels(material.GetFloat(RESAMPLE_Y_ID, 0), h), h);
  // Sampling at uv + offset: the row oy above (y up) and the column ox to the right; two copies per row.
  for (int y = 0; y < h; ++y) {
    // Rows run top to bottom, so going up by oy means subtracting it.
    const Pixel* s = src.Row(Wrap(y - oy, h));
    Pixel* d = dst.Row(y);
    // With w = 10 and ox = 3, s[3..9] goes to d[0..6] and then s[0..2] to d[7..9]. Wrap keeps ox
    // below w, so neither length is negative.
    std::memcpy(d, s + ox, static_cast<std::size_t>(w - ox) * sizeof(Pixel));
    std::memcpy(d + (w - ox), s, static_cast<std::size_t>(ox) * sizeof(Pixel));
  }
}

void SpriteKernels::ChromaAber(const Image& src, Image& dst, const Material& m) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  struct Channel {
    int dx, dy;
    std::uint32_t mask;
  };
  const Channel ch[3] = {{Pixels(m.GetFloat(RED_X_ID, 0), w), Pixels(m.GetFloat(RED_Y_ID, 0), h), 0x000000FFu},
                         {Pixels(m.GetFloat(GREEN_X_ID, 0), w), Pixels(m.GetFloat(GREEN_Y_ID, 0), h), 0x0000FF00u},
                         {Pixels(m.GetFloat(BLUE_X_ID, 0), w), Pixels(m.GetFloat(BLUE_Y_ID, 0), h), 0x00FF0000u}};
  for (int y = 0; y < h; ++y) {
    Pixel* d = dst.Row(y);
    // The channels are merged into d one after another, so it must start at zero; whatever no
    // channel reaches stays transparent.
    std::fill(d, d + w, 0u);
    for (const Channel& c : ch) {
      const int sy = y - c.dy;
      if (sy < 0 || sy >= h) continue;
      const Pixel* s = src.Row(sy);
      // Keeps x + dx inside the row: with w = 10, dx = 3 allows x from 0 to 6 and dx = -3 from 3
      // to 9. A shift of a full width or more leaves nothing.
      const int x0 = std::max(0, -c.dx), x1 = std::min(w, w - c.dx);
      for (int x = x0; x < x1; ++x) {
        const Pixel p = s[x + c.dx];
        // Alpha is the top byte, so the masked values compare as alphas without shifting.
        const Pixel a = std::max(d[x] & 0xFF000000u, p & 0xFF000000u);
        d[x] = a | (d[x] & 0x00FFFFFFu) | (p & c.mask);
      }
    }
  }
}

void SpriteKernels::GlitchNoise(const Image& src, Image& dst, const Material& m) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  const std::uint32_t opacity = OpacityByte(m.GetFloat(OPACITY_ID, 1));
  float scale = Finite(m.GetFloat(NOISE_SCALE_ID, 1));
  if (!(scale > 0)) scale = 1;
  const float t = Finite(m.GetFloat(TIME_ID, 0));
  // The signed 64-bit step lets a negative time wrap into 32 bits, where a direct conversion from
  // float would be undefined. A time of 0.05 gives floor(1.5) = 1.
  const std::uint32_t step = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(t * NOISE_STEPS_PER_SECOND)));
  // Adding 1 keeps step 0 from hashing zero, which would give no jump at all.
  const std::uint32_t jump = Hash(step * 2654435761u + 1u);
  const Image* tex = m.GetTexture(NOISE_TEX_ID);
  const bool textured = tex && !tex->Empty();
  // A size of 1 keeps the remainders below defined when there is no usable texture.
  const int tw = textured ? tex->Width() : 1, th = textured ? tex->Height() : 1;
  const int jx = static_cast<int>(jump % static_cast<std::uint32_t>(tw));
  const int jy = static_cast<int>((jump >> 16) % static_cast<std::uint32_t>(th));
  for (int y = 0; y < h; ++y) {
    const Pixel* s = src.Row(y);
    Pixel* d = dst.Row(y);
    // With h = 10, th = 20 and scale 2, row 0 samples at 0.5 * 2 * 20 / 10 = 2, and the jump is
    // added before wrapping.
    const int ty = Wrap(static_cast<int>(std::floor((static_cast<float>(y) + 0.5f) * scale * static_cast<float>(th) / static_cast<float>(h))) + jy, th);
    const Pixel* trow = textured ? tex->Row(ty) : nullptr;
    for (int x = 0; x < w; ++x) {
      Pixel colour;
      if (trow) {
        const int tx = Wrap(static_cast<int>(std::floor((static_cast<float>(x) + 0.5f) * scale * static_cast<float>(tw) / static_cast<float>(w))) + jx, tw);
        colour = trow[tx] & 0x00FFFFFFu;
      } else {
        // Hashes the sprite's own pixel position, so the scale has no effect here.
        const std::uint32_t v = Hash(static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ jump) & 0xFFu;
        colour = v | (v << 8) | (v << 16);
      }
      // Both branches leave the top byte of colour at zero, so the alpha can simply be merged in.
      d[x] = colour | (Mul255(PixelA(s[x]), opacity) << 24);
    }
  }
}

void SpriteKernels::GlitchFade(const Image& src, Image& dst, const Material& m) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  const float fade = m.HasFloat(FADE_ID) ? m.GetFloat(FADE_ID) : 1.0f;
  // Opacity and fade are multiplied before rounding, so it happens once: 0.5 * 0.5 gives 63.75,
  // hence 64.
  const std::uint32_t opacity = OpacityByte(Finite(m.GetFloat(OPACITY_ID, 1)) * std::clamp(Finite(fade), 0.0f, 1.0f));
  Pixel colour = PackRgba(128, 128, 128, 0);
  if (const Image* tex = m.GetTexture(NOISE_TEX_ID); tex && !tex->Empty()) {
    // The Empty test above rules out dividing by zero. The mean is truncated: 10 and 13 average to
    // 11.
    std::uint64_t r = 0, g = 0, b = 0;
    const std::uint64_t n = static_cast<std::uint64_t>(tex->Width()) * static_cast<std::uint64_t>(tex->Height());
    for (std::uint64_t i = 0; i < n; ++i) {
      const Pixel p = tex->Data()[i];
      r += PixelR(p), g += PixelG(p), b += PixelB(p);
    }
    colour = PackRgba(static_cast<std::uint32_t>(r / n), static_cast<std::uint32_t>(g / n), static_cast<std::uint32_t>(b / n), 0);
  }
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  const Pixel* s = src.Data();
  Pixel* d = dst.Data();
  for (std::size_t i = 0; i < n; ++i) d[i] = colour | (Mul255(PixelA(s[i]), opacity) << 24);
}

}  // namespace borvak
