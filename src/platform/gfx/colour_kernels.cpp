#include "platform/gfx/colour_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// One pixel by the rules, for the frame's last pixels (and every pixel where SSE2 is missing).
Pixel WhitenOne(Pixel p, std::uint32_t w) {
  auto ch = [w](std::uint32_t c) { return c + (((255 - c) * w) >> 8); };
  return PackRgba(ch(PixelR(p)), ch(PixelG(p)), ch(PixelB(p)), PixelA(p));
}
std::uint32_t LumaOf(Pixel p) { return (77 * PixelR(p) + 150 * PixelG(p) + 29 * PixelB(p) + 128) >> 8; }
Pixel GreyOne(Pixel p, int add) {
  const int v = std::clamp(static_cast<int>(LumaOf(p)) + add, 0, 255);
  const auto u = static_cast<std::uint32_t>(v);
  return PackRgba(u, u, u, PixelA(p));
}
Pixel DesaturateOne(Pixel p, std::uint32_t k) {
  const std::uint32_t lk = LumaOf(p) * k + 128, keep = 256 - k;
  auto ch = [&](std::uint32_t c) { return (c * keep + lk) >> 8; };
  return PackRgba(ch(PixelR(p)), ch(PixelG(p)), ch(PixelB(p)), PixelA(p));
}

// The compiler does not find these loops by itself: the luma mixes the channels of a pixel, and it cannot know
// that every product fits 16 bits. So each pixel is worked as two pairs of 16-bit lanes, red with blue and green
// with alpha, four pixels at a time with SSE2 and eight with AVX2 where the processor has it. Each returns how
// many pixels it did; the rules above finish the rest. The two widths are the same steps written twice: shared
// through a template, every helper would have to be inlined under the wider target, which the compiler only
// does reliably for code written inside a function of that target.
#if defined(__x86_64__) || defined(__i386__)
constexpr int RB_MASK = 0x00FF00FF;
constexpr int ALPHA_MASK = static_cast<int>(0xFF000000u);

// Lumas of four pixels, one in each 32-bit lane, from their red-blue and green-alpha lanes.
inline __m128i Luma4(__m128i rb, __m128i ga) {
  const __m128i m = _mm_add_epi32(_mm_madd_epi16(rb, _mm_set1_epi32(77 | (29 << 16))), _mm_madd_epi16(ga, _mm_set1_epi32(150)));
  return _mm_srli_epi32(_mm_add_epi32(m, _mm_set1_epi32(128)), 8);
}

std::size_t WhitenSimd4(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t w) {
  const __m128i mask = _mm_set1_epi32(RB_MASK), wrb = _mm_set1_epi16(static_cast<short>(w)), wg = _mm_set1_epi32(static_cast<int>(w));
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i rb = _mm_and_si128(px, mask), ga = _mm_srli_epi16(px, 8);
    // 255 - c is c ^ 255 for a byte in a 16-bit lane; alpha's weight is 0.
    const __m128i rb2 = _mm_add_epi16(rb, _mm_srli_epi16(_mm_mullo_epi16(_mm_xor_si128(rb, mask), wrb), 8));
    const __m128i ga2 = _mm_add_epi16(ga, _mm_srli_epi16(_mm_mullo_epi16(_mm_xor_si128(ga, mask), wg), 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(rb2, _mm_slli_epi16(ga2, 8)));
  }
  return i;
}

std::size_t GreySimd4(const Pixel* s, Pixel* d, std::size_t n, int add) {
  const __m128i mask = _mm_set1_epi32(RB_MASK), alpha = _mm_set1_epi32(ALPHA_MASK), lift = _mm_set1_epi32(add & 0xFFFF);
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(255);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // luma + add in the low 16-bit lane of each pixel (-255..510), clamped there; the high lane stays 0.
    const __m128i v = _mm_min_epi16(_mm_max_epi16(_mm_add_epi16(Luma4(_mm_and_si128(px, mask), _mm_srli_epi16(px, 8)), lift), zero), top);
    const __m128i grey = _mm_or_si128(_mm_or_si128(v, _mm_slli_epi32(v, 8)), _mm_slli_epi32(v, 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(grey, _mm_and_si128(px, alpha)));
  }
  return i;
}

std::size_t DesaturateSimd4(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t k) {
  const __m128i mask = _mm_set1_epi32(RB_MASK), alpha = _mm_set1_epi32(ALPHA_MASK), round = _mm_set1_epi16(128);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - k)), toward = _mm_set1_epi16(static_cast<short>(k));
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i rb = _mm_and_si128(px, mask), ga = _mm_srli_epi16(px, 8);
    const __m128i l = Luma4(rb, ga);
    // luma * k + 128 in both 16-bit lanes; c * (256 - k) + luma * k + 128 is at most 255 * 256 + 128.
    const __m128i lk = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(l, _mm_slli_epi32(l, 16)), toward), round);
    const __m128i rb2 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rb, keep), lk), 8);
    const __m128i g2 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ga, keep), lk), 8);
    const __m128i out = _mm_or_si128(rb2, _mm_andnot_si128(alpha, _mm_slli_epi16(g2, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(out, _mm_and_si128(px, alpha)));
  }
  return i;
}

#define AVX2 __attribute__((target("avx2")))

AVX2 inline __m256i Luma8(__m256i rb, __m256i ga) {
  const __m256i m = _mm256_add_epi32(_mm256_madd_epi16(rb, _mm256_set1_epi32(77 | (29 << 16))), _mm256_madd_epi16(ga, _mm256_set1_epi32(150)));
  return _mm256_srli_epi32(_mm256_add_epi32(m, _mm256_set1_epi32(128)), 8);
}

AVX2 std::size_t WhitenSimd8(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t w) {
  const __m256i mask = _mm256_set1_epi32(RB_MASK), wrb = _mm256_set1_epi16(static_cast<short>(w)), wg = _mm256_set1_epi32(static_cast<int>(w));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i rb = _mm256_and_si256(px, mask), ga = _mm256_srli_epi16(px, 8);
    const __m256i rb2 = _mm256_add_epi16(rb, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_xor_si256(rb, mask), wrb), 8));
    const __m256i ga2 = _mm256_add_epi16(ga, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_xor_si256(ga, mask), wg), 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(rb2, _mm256_slli_epi16(ga2, 8)));
  }
  return i;
}

AVX2 std::size_t GreySimd8(const Pixel* s, Pixel* d, std::size_t n, int add) {
  const __m256i mask = _mm256_set1_epi32(RB_MASK), alpha = _mm256_set1_epi32(ALPHA_MASK), lift = _mm256_set1_epi32(add & 0xFFFF);
  const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(255);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i v = _mm256_min_epi16(_mm256_max_epi16(_mm256_add_epi16(Luma8(_mm256_and_si256(px, mask), _mm256_srli_epi16(px, 8)), lift), zero), top);
    const __m256i grey = _mm256_or_si256(_mm256_or_si256(v, _mm256_slli_epi32(v, 8)), _mm256_slli_epi32(v, 16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(grey, _mm256_and_si256(px, alpha)));
  }
  return i;
}

AVX2 std::size_t DesaturateSimd8(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t k) {
  const __m256i mask = _mm256_set1_epi32(RB_MASK), alpha = _mm256_set1_epi32(ALPHA_MASK), round = _mm256_set1_epi16(128);
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - k)), toward = _mm256_set1_epi16(static_cast<short>(k));
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i rb = _mm256_and_si256(px, mask), ga = _mm256_srli_epi16(px, 8);
    const __m256i l = Luma8(rb, ga);
    const __m256i lk = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(l, _mm256_slli_epi32(l, 16)), toward), round);
    const __m256i rb2 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(rb, keep), lk), 8);
    const __m256i g2 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ga, keep), lk), 8);
    const __m256i out = _mm256_or_si256(rb2, _mm256_andnot_si256(alpha, _mm256_slli_epi16(g2, 8)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(out, _mm256_and_si256(px, alpha)));
  }
  return i;
}
#undef AVX2

int& WidthLimit() {
  static int limit = 8;
  return limit;
}
int Width() {
  static const int widest = __builtin_cpu_supports("avx2") ? 8 : 4;
  return std::min(widest, WidthLimit());
}
std::size_t WhitenSimd(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t w) {
  const int width = Width();
  return width >= 8 ? WhitenSimd8(s, d, n, w) : width >= 4 ? WhitenSimd4(s, d, n, w) : 0;
}
std::size_t GreySimd(const Pixel* s, Pixel* d, std::size_t n, int add) {
  const int width = Width();
  return width >= 8 ? GreySimd8(s, d, n, add) : width >= 4 ? GreySimd4(s, d, n, add) : 0;
}
std::size_t DesaturateSimd(const Pixel* s, Pixel* d, std::size_t n, std::uint32_t k) {
  const int width = Width();
  return width >= 8 ? DesaturateSimd8(s, d, n, k) : width >= 4 ? DesaturateSimd4(s, d, n, k) : 0;
}
#else
int& WidthLimit() {
  static int limit = 8;
  return limit;
}
std::size_t WhitenSimd(const Pixel*, Pixel*, std::size_t, std::uint32_t) { return 0; }
std::size_t GreySimd(const Pixel*, Pixel*, std::size_t, int) { return 0; }
std::size_t DesaturateSimd(const Pixel*, Pixel*, std::size_t, std::uint32_t) { return 0; }
#endif

}  // namespace

void ColourKernels::LimitVectorWidth(int pixels) { WidthLimit() = pixels; }

void ColourKernels::Whiteness(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  const std::uint32_t w = Weight256(material.HasFloat(WHITENESS_ID) ? material.GetFloat(WHITENESS_ID) : 1.0f);
  if (w == 0) return Copy(src, dst, n);
  const Pixel* s = src.Data();
  Pixel* d = dst.Data();
  for (std::size_t i = WhitenSimd(s, d, n, w); i < n; ++i) d[i] = WhitenOne(s[i], w);
}

void ColourKernels::Greyscale(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  float b = material.GetFloat(BRIGHTNESS_ID, 0);
  if (!std::isfinite(b)) b = 0;
  const int add = static_cast<int>(std::lround(std::clamp(b, -1.0f, 1.0f) * 255.0f));
  const Pixel* s = src.Data();
  Pixel* d = dst.Data();
  for (std::size_t i = GreySimd(s, d, n, add); i < n; ++i) d[i] = GreyOne(s[i], add);
}

void ColourKernels::Desaturation(const Image& src, Image& dst, const Material& material) {
  const std::size_t n = PixelCount(src, dst);
  const std::uint32_t k = Weight256(material.GetFloat(DESATURATION_ID, 0));
  if (k == 0) return Copy(src, dst, n);
  const Pixel* s = src.Data();
  Pixel* d = dst.Data();
  for (std::size_t i = DesaturateSimd(s, d, n, k); i < n; ++i) d[i] = DesaturateOne(s[i], k);
}

}  // namespace borvak
