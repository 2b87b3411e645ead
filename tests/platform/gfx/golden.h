#pragma once
// Golden-image comparison for renderer tests. BORVAK_UPDATE_GOLDEN=1 rewrites the goldens instead of comparing;
// look at every rewritten image before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/png_file.h"

namespace borvak::test {

inline std::string GoldenPath(const std::string& name) { return std::string(BORVAK_TEST_DATA) + "/gfx/" + name + ".png"; }

// maxOffPixels: how many pixels may differ by more than channelTolerance in some channel (0 = exact match).
inline void ExpectMatchesGolden(const Image& actual, const std::string& name, int channelTolerance = 0,
                                int maxOffPixels = 0) {
  const std::string path = GoldenPath(name);
  const char* update = std::getenv("BORVAK_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    const SaveResult saved = PngFile::Save(actual, path);
    ASSERT_TRUE(saved.ok) << saved.error;
    return;
  }
  const ImageResult golden = PngFile::Load(path);
  ASSERT_TRUE(golden.ok) << golden.error << " (run with BORVAK_UPDATE_GOLDEN=1 to create it)";
  ASSERT_EQ(golden.image.Width(), actual.Width()) << name;
  ASSERT_EQ(golden.image.Height(), actual.Height()) << name;
  int off = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      const Pixel a = actual.At(x, y), g = golden.image.At(x, y);
      for (int c = 0; c < 4; ++c) {
        const int da = static_cast<int>((a >> (c * 8)) & 0xFF), dg = static_cast<int>((g >> (c * 8)) & 0xFF);
        if (std::abs(da - dg) > channelTolerance) {
          if (off == 0) firstX = x, firstY = y;
          ++off;
          break;
        }
      }
    }
  }
  if (off > maxOffPixels) {
    PngFile::Save(actual, ::testing::TempDir() + name + ".actual.png");
    ADD_FAILURE() << name << ": " << off << " pixels differ from the golden (first at " << firstX << "," << firstY
                  << "); the rendered frame is in " << ::testing::TempDir() << name << ".actual.png";
  }
}

}  // namespace borvak::test
