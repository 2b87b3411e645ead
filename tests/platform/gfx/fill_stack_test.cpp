#include "platform/gfx/fill_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace borvak {
namespace {

// The colours laid one at a time, as a single fill lays one.
Pixel LayOneByOne(Pixel p, const std::vector<Pixel>& colours) {
  for (Pixel c : colours) {
    if (PixelA(c) == 255) p = c;
    else if (PixelA(c) != 0) p = BlendPremultiplied(Premultiply(c), p);
  }
  return p;
}

std::vector<Pixel> Noise(std::size_t n, std::uint32_t seed) {
  std::vector<Pixel> v(n);
  for (Pixel& p : v) {
    seed = seed * 1664525u + 1013904223u;
    p = seed;
  }
  return v;
}

// Every length up to a few of the kernel's blocks, so the blocks, their groups and the pixels left over all
// meet every kind of stack.
TEST(FillStack, LaysTheColoursExactlyAsOneAtATime) {
  const std::vector<std::vector<Pixel>> stacks = {
      {PackRgba(0, 0, 0, 128)},
      {PackRgba(0, 0, 0, 128), PackRgba(0, 0, 0, 176), PackRgba(31, 51, 36, 232)},
      {PackRgba(200, 10, 90, 17), PackRgba(9, 250, 3, 255), PackRgba(255, 255, 255, 1)},  // opaque in the middle
      {PackRgba(255, 0, 0, 254), PackRgba(1, 2, 3, 0), PackRgba(0, 255, 0, 255)},         // ends opaque
      {PackRgba(10, 20, 30, 40), PackRgba(50, 60, 70, 80), PackRgba(90, 100, 110, 120), PackRgba(130, 140, 150, 160),
       PackRgba(170, 180, 190, 200), PackRgba(210, 220, 230, 240), PackRgba(250, 5, 15, 25), PackRgba(35, 45, 55, 65)},
  };
  for (std::size_t k = 0; k < stacks.size(); ++k) {
    SCOPED_TRACE(k);
    FillStack stack;
    for (Pixel c : stacks[k]) stack.Push(c);
    for (std::size_t n = 0; n <= 70; ++n) {
      const std::vector<Pixel> before = Noise(n + 2, static_cast<std::uint32_t>(n * 7 + k));
      std::vector<Pixel> after = before;
      stack.Apply(after.data() + 1, n);
      ASSERT_EQ(after.front(), before.front()) << n;  // nothing outside the span is touched
      ASSERT_EQ(after.back(), before.back()) << n;
      for (std::size_t i = 1; i <= n; ++i) ASSERT_EQ(after[i], LayOneByOne(before[i], stacks[k])) << n << " at " << i;
    }
  }
}

TEST(FillStack, CoversRowsOfASpanAndIgnoresTransparentColours) {
  FillStack stack;
  EXPECT_TRUE(stack.Empty());
  stack.Push(PackRgba(255, 0, 0, 0));
  EXPECT_TRUE(stack.Empty());
  std::vector<Pixel> image = Noise(10 * 4, 3);
  const std::vector<Pixel> before = image;
  stack.Apply(image.data(), 10);
  EXPECT_EQ(image, before);

  stack.Push(PackRgba(0, 0, 255, 100));
  stack.Apply(image.data() + 12, 6, 3, 10);  // a 6 x 3 box at (2, 1) of a 10-wide image
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 10 + x);
      const bool inside = y >= 1 && y < 4 && x >= 2 && x < 8;
      EXPECT_EQ(image[i], inside ? LayOneByOne(before[i], {PackRgba(0, 0, 255, 100)}) : before[i]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace borvak
