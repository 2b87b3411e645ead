/*
 * Checks that interleaved input becomes stereo at 44100 Hz, that unusable formats yield no
 * samples, and that frame count and length follow from the stored samples.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.h"

namespace borvak {
namespace {

TEST(AudioClip, ConvertsToStereoAtTheMixRate) {
  struct Case {
    const char* what;
    std::vector<float> in;
    int channels;
    int rate;
    std::vector<float> out;
  };
  // Downsampling from 88200 steps two source frames per output frame, so four frames become two,
  // taken from frames 0 and 2.
  const std::vector<Case> cases = {
      {"mono is copied to both sides", {0.25f, -0.5f}, 1, 44100, {0.25f, 0.25f, -0.5f, -0.5f}},
      {"stereo at the mix rate is kept", {0.1f, 0.2f}, 2, 44100, {0.1f, 0.2f}},
      // Half the rate: every other frame is interpolated; the last frame is held.
      {"upsampled linearly", {0.0f, 1.0f}, 1, 22050, {0, 0, 0.5f, 0.5f, 1, 1, 1, 1}},
      {"downsampled", {0, 0, 1, -1, 2, -2, 3, -3}, 2, 88200, {0, 0, 2, -2}},
      {"bad channel count gives an empty clip", {1, 2, 3}, 3, 44100, {}},
      {"bad rate gives an empty clip", {1}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    const AudioClip clip = AudioClip::FromInterleaved("x", c.in, c.channels, c.rate);
    // Compared exactly, without tolerance: expected samples are input values or the exactly
    // representable midpoint 0.5.
    EXPECT_EQ(clip.SampleVector(), c.out) << c.what;
  }
  const AudioClip odd("odd", {0.1f, 0.2f, 0.3f});  // a half frame is dropped
  EXPECT_EQ(odd.Frames(), 1);
  // 44100 samples make 22050 stereo frames, half a second at the mix rate.
  EXPECT_DOUBLE_EQ(AudioClip("s", std::vector<float>(2 * 22050)).LengthSeconds(), 0.5);
}

}  // namespace
}  // namespace borvak
