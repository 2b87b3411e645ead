#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>
#include <string>

#include "platform/audio/audio_clip_loader.h"

namespace borvak {
namespace {

// The shipped sounds load, make sound, and leave headroom for the mixer.
TEST(StarterSounds, LoadAndSoundWithinRange) {
  struct Case {
    const char* name;
    double minSeconds;
    double maxSeconds;
  };
  for (const Case& c : {Case{"dodge", 0.05, 0.5}, Case{"hit", 0.05, 0.5}, Case{"pickup", 0.1, 1.0},
                        Case{"close_call", 0.1, 1.0}, Case{"footstep", 0.02, 0.2}, Case{"menu_music", 10.0, 60.0}}) {
    SCOPED_TRACE(c.name);
    const auto r = AudioClipLoader::LoadNamed(std::string(BORVAK_ASSET_DIR) + "/sounds", c.name);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.clip->Name(), c.name);
    EXPECT_GE(r.clip->LengthSeconds(), c.minSeconds);
    EXPECT_LE(r.clip->LengthSeconds(), c.maxSeconds);
    float peak = 0.0f;
    for (float s : r.clip->SampleVector()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 1.0f);
  }
  // Eight bars of four at 112 beats a minute, to the frame, so the loop keeps the beat.
  const auto music = AudioClipLoader::LoadNamed(std::string(BORVAK_ASSET_DIR) + "/sounds", "menu_music");
  ASSERT_TRUE(music.ok);
  EXPECT_EQ(music.clip->Frames(), std::llround(32 * 60.0 / 112 * AUDIO_SAMPLE_RATE));
}

// Every shipped sound and piece as the game plays it: no constant offset (a pulse that sits low, a noise
// burst's few values), and a peak below full scale.
TEST(StarterSounds, NoShippedClipCarriesAnOffset) {
  int clips = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(BORVAK_ASSET_DIR) + "/sounds")) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().filename().string());
    const auto r = AudioClipLoader::LoadFile(e.path().string());
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<float>& s = r.clip->SampleVector();
    ASSERT_GE(s.size(), 2u);
    double sum[2] = {0, 0};
    float peak = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
      sum[i % 2] += s[i];
      peak = std::max(peak, std::fabs(s[i]));
    }
    const double frames = static_cast<double>(s.size() / 2);
    EXPECT_LT(std::fabs(sum[0] / frames), 1e-4);
    EXPECT_LT(std::fabs(sum[1] / frames), 1e-4);
    EXPECT_LT(peak, 1.0f);
    ++clips;
  }
  EXPECT_GT(clips, 0);
}

TEST(AudioClipLoader, PicksTheReaderByExtensionAndReportsMissingNames) {
  const auto wav = AudioClipLoader::LoadFile(std::string(BORVAK_TEST_DATA) + "/audio/tone_22050_mono_u8.wav");
  EXPECT_TRUE(wav.ok) << wav.error;
  const auto other = AudioClipLoader::LoadFile("/tmp/song.mp3");
  EXPECT_EQ(other.error, "/tmp/song.mp3: not a sound file (expected .json or .wav)");
  const auto missing = AudioClipLoader::LoadNamed("/nonexistent", "boom");
  EXPECT_EQ(missing.error, "/nonexistent/boom: no sound of that name (.json or .wav)");
  const auto inMemory = AudioClipLoader::ParseSynth(R"({"kind": "sound", "layers": [{}]})", "sounds/blip.json");
  ASSERT_TRUE(inMemory.ok) << inMemory.error;
  EXPECT_EQ(inMemory.clip->Name(), "blip");
  EXPECT_FALSE(AudioClipLoader::ParseSynth("{", "bad.json").ok);
}

}  // namespace
}  // namespace borvak
