// What the speakers get: a busy level recorded with --audio-out carries no constant offset and peaks below
// -1 dBFS however many effects play at once; the menu plays the menu music and the credits the credits music.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace borvak::testing {
namespace {

struct Channels {
  double mean[2] = {0, 0};
  double peak = 0;
  double rms = 0;
};

// The 16-bit stereo samples of a WAV written by --audio-out (its data chunk follows a plain header).
Channels Measure(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  Channels c;
  std::size_t at = 12;
  while (at + 8 <= bytes.size() && std::memcmp(bytes.data() + at, "data", 4) != 0) {
    std::uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    at += 8 + size;
  }
  if (at + 8 > bytes.size()) {
    ADD_FAILURE() << path << ": no data chunk";
    return c;
  }
  std::uint32_t size;
  std::memcpy(&size, bytes.data() + at + 4, 4);
  const std::size_t samples = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
  const char* data = bytes.data() + at + 8;
  double sum[2] = {0, 0}, squares = 0;
  for (std::size_t i = 0; i < samples; ++i) {
    std::int16_t v;
    std::memcpy(&v, data + i * 2, 2);
    const double s = v / 32768.0;
    sum[i % 2] += s;
    squares += s * s;
    c.peak = std::max(c.peak, std::fabs(s));
  }
  const double frames = static_cast<double>(samples / 2);
  c.mean[0] = sum[0] / frames;
  c.mean[1] = sum[1] / frames;
  c.rms = std::sqrt(squares / static_cast<double>(samples));
  return c;
}

TEST(AudioMixScenario, ABusyLevelHasNoOffsetAndPeaksBelowMinusOneDecibel) {
  const std::string dir = ScratchDir("audio_busy");
  // From wave 30: boss waves, goo animals and dense herds, with the bot charging ten times a second.
  const ProgramRun run = RunBorvak("--headless --scene g_jungle --autoplay --seed 3 --start-wave 30 --seconds 40 "
                                   "--no-render --data-dir " + dir + "/data --audio-out " + dir + "/busy.wav --trace " +
                                   dir + "/trace.jsonl",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  int effects = 0;
  for (const auto& e : ReadTrace(dir + "/trace.jsonl")) effects += e["event"] == "sfx";
  ASSERT_GT(effects, 150) << "not a busy level: several effects a second are wanted";
  const Channels c = Measure(dir + "/busy.wav");
  EXPECT_LT(std::fabs(c.mean[0]), 1e-3);
  EXPECT_LT(std::fabs(c.mean[1]), 1e-3);
  EXPECT_LT(20 * std::log10(c.peak), -1.0);
  EXPECT_GT(c.rms, 0.05) << "and it is heard";
}

TEST(AudioMixScenario, TheMenuPlaysTheMenuMusicAndTheCreditsTheCreditsMusic) {
  struct Case {
    const char* scene;  // empty: from Boot to the menu
    const char* music;
  } cases[] = {{"", "menu_music"}, {"--scene s_credits", "credits_music"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    const std::string dir = ScratchDir(std::string("audio_") + c.music);
    const ProgramRun run = RunBorvak(std::string("--headless --no-render --seconds 1.5 ") + c.scene + " --data-dir " +
                                         dir + "/data --trace " + dir + "/trace.jsonl",
                                     dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string last;
    for (const auto& e : ReadTrace(dir + "/trace.jsonl"))
      if (e["event"] == "music") last = e["clip"];
    EXPECT_EQ(last, c.music);
  }
}

}  // namespace
}  // namespace borvak::testing
