// The colour kernels against their rules, pixel by pixel, on a frame whose size leaves a remainder for every
// vector width, through each width the processor can run.
#include "platform/gfx/colour_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/shader_registry.h"

namespace borvak {
namespace {

// Fills the image from a fixed seed with wrapping 32-bit arithmetic, so each run sees the same
// pixels, alpha included. The first two pixels are then forced to the extremes, so the image must
// be at least two wide.
Image Noise(int w, int h) {
  Image img(w, h);
  std::uint32_t x = 12345;
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w; ++i) {
      x = x * 1664525u + 1013904223u;
      img.Set(i, y, x);
    }
  img.Set(0, 0, PackRgba(0, 0, 0, 0));
  img.Set(1, 0, PackRgba(255, 255, 255, 255));
  return img;
}

// The weights add up to 256 and 128 rounds, so white gives (255 * 256 + 128) >> 8 = 255 and cannot
// overflow a channel.
std::uint32_t Luma(Pixel p) { return (77 * PixelR(p) + 150 * PixelG(p) + 29 * PixelB(p) + 128) >> 8; }

class ColourKernelsTest : public ::testing::Test {
 protected:
  // The width limit outlives a test, so it is put back to 8 here, even after a failed assertion.
  void TearDown() override { ColourKernels::LimitVectorWidth(8); }
};

TEST_F(ColourKernelsTest, EveryVectorWidthFollowsTheRulesToTheBit) {
  struct Case {
    std::string name;
    ShaderFunction kernel;
    const char* param;
    float amount;
    std::function<Pixel(Pixel)> rule;
  };
  // The weight is in 256ths: with 128, a channel of 100 becomes 100 + (155 * 128 >> 8) = 177, and
  // 256 reaches exactly 255.
  auto whiten = [](std::uint32_t w) {
    return [w](Pixel p) {
      auto c = [w](std::uint32_t v) { return v + (((255 - v) * w) >> 8); };
      return PackRgba(c(PixelR(p)), c(PixelG(p)), c(PixelB(p)), PixelA(p));
    };
  };
  // The sum is taken in signed arithmetic so that a dark pixel stops at 0: luma 100 with -128
  // gives 0 and does not wrap.
  auto grey = [](int add) {
    return [add](Pixel p) {
      const auto v = static_cast<std::uint32_t>(std::clamp(static_cast<int>(Luma(p)) + add, 0, 255));
      return PackRgba(v, v, v, PixelA(p));
    };
  };
  // Blends towards luma in 256ths with rounding: channel 200, luma 100 and weight 128 give 38528
  // >> 8 = 150.
  auto desat = [](std::uint32_t k) {
    return [k](Pixel p) {
      auto c = [&](std::uint32_t v) { return (v * (256 - k) + Luma(p) * k + 128) >> 8; };
      return PackRgba(c(PixelR(p)), c(PixelG(p)), c(PixelB(p)), PixelA(p));
    };
  };
  // The expected weights are rounded, not cut off: 0.01 * 256 = 2.56 gives 3, and 0.1 * 256 = 25.6
  // gives 26. Brightness scales by 255, so 0.025 gives 6.
  const std::vector<Case> cases = {
      {"white 0.5", &ColourKernels::Whiteness, "_Whiteness", 0.5f, whiten(128)},
      {"white 1", &ColourKernels::Whiteness, "_Whiteness", 1, whiten(256)},
      {"white 0.01", &ColourKernels::Whiteness, "_Whiteness", 0.01f, whiten(3)},
      {"grey lifted", &ColourKernels::Greyscale, "_Brightness", 0.025f, grey(6)},
      {"grey darkened", &ColourKernels::Greyscale, "_Brightness", -0.5f, grey(-128)},
      {"grey bright", &ColourKernels::Greyscale, "_Brightness", 0.9f, grey(230)},
      {"desaturated half", &ColourKernels::Desaturation, "_Desaturation", 0.5f, desat(128)},
      {"desaturated whole", &ColourKernels::Desaturation, "_Desaturation", 1, desat(256)},
      {"desaturated a little", &ColourKernels::Desaturation, "_Desaturation", 0.1f, desat(26)},
  };
  const Image src = Noise(13, 7);  // 91 pixels: 3 left over for SSE2, 3 for AVX2
  for (int width : {1, 4, 8}) {
    ColourKernels::LimitVectorWidth(width);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " at width " + std::to_string(width));
      Material m("any");
      m.SetFloat(c.param, c.amount);
      Image dst(13, 7);
      c.kernel(src, dst, m);
      // Counting mismatches gives one failure per case and width instead of up to 91.
      int wrong = 0;
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) wrong += dst.At(x, y) != c.rule(src.At(x, y));
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(ColourKernelsTest, AmountsOutOfRangeClampAndNothingCopies) {
  const Image src = Noise(9, 3);
  Image dst(9, 3);
  Material m("any");
  m.SetFloat("_Desaturation", 0);
  ColourKernels::Desaturation(src, dst, m);
  EXPECT_EQ(dst, src);
  // NaN fails both less-than and greater-than tests, so a plain range check can let it through; it
  // must count as no desaturation.
  m.SetFloat("_Desaturation", NAN);
  ColourKernels::Desaturation(src, dst, m);
  EXPECT_EQ(dst, src);
  // A negative amount is held at zero, which leaves the image as it was.
  m.SetFloat("_Whiteness", -3);
  ColourKernels::Whiteness(src, dst, m);
  EXPECT_EQ(dst, src);
  Material plain("any");  // a flash without its amount is full white
  ColourKernels::Whiteness(src, dst, plain);
  EXPECT_EQ(dst.At(4, 1), PackRgba(255, 255, 255, PixelA(src.At(4, 1))));
  m.SetFloat("_Brightness", 7);  // held at full white
  ColourKernels::Greyscale(src, dst, m);
  EXPECT_EQ(dst.At(4, 1), PackRgba(255, 255, 255, PixelA(src.At(4, 1))));
}

}  // namespace
}  // namespace borvak
