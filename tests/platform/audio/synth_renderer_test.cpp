#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/synth_parser.h"
#include "platform/audio/synth_renderer.h"

namespace borvak {
namespace {

// The oscillators' own output, before the clip's offset is taken out (see the test of that below).
AudioClip RenderText(const std::string& json) {
  const auto parsed = SynthParser::Parse(json, "test.json");
  EXPECT_TRUE(parsed.ok) << parsed.error;
  return SynthRenderer::Render(parsed.description, "test", SynthRenderer::Offset::KEPT);
}

float Left(const AudioClip& c, std::int64_t frame) { return c.Samples()[frame * 2]; }
float Right(const AudioClip& c, std::int64_t frame) { return c.Samples()[frame * 2 + 1]; }

// An envelope that is simply on, so the waveform shows unshaped.
constexpr const char* FLAT = R"("envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0})";

// A pulse swings 2 x amplitude about its own middle: a narrow one sits high by little and low by much, so
// that it carries no constant offset.
TEST(SynthRenderer, PulseHasItsPeriodDutyAndAmplitude) {
  struct Case {
    double duty;
    int high;  // frames of each 100-frame period high
    float highLevel, lowLevel;
  };
  for (const Case& c : {Case{0.5, 50, 0.5f, -0.5f}, Case{0.25, 25, 0.75f, -0.25f}}) {
    SCOPED_TRACE(c.duty);
    const AudioClip clip = RenderText(R"({"kind": "sound", "volume": 0.5, "layers": [{"wave": "pulse", "duty": )" +
                                      std::to_string(c.duty) + R"(, "frequency": 441, "length": 0.1, )" + FLAT + "}]}");
    ASSERT_EQ(clip.Frames(), 4410);
    for (std::int64_t f = 0; f < clip.Frames(); ++f) {
      const float expected = f % 100 < c.high ? c.highLevel : c.lowLevel;
      ASSERT_EQ(Left(clip, f), expected) << f;
      ASSERT_EQ(Right(clip, f), expected) << f;
    }
  }
}

double Mean(const std::vector<float>& s, int channel) {
  double sum = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < s.size(); i += 2) sum += s[i];
  return sum / static_cast<double>(s.size() / 2);
}

// What the game plays: the offset the oscillators leave is taken out. A loop loses it as a constant, so its
// seam is untouched; a sound that starts and ends in silence loses it under a window that is 0 at both ends.
TEST(SynthRenderer, TheGamesClipsCarryNoOffsetAndKeepTheirSeamsAndEnds) {
  const auto loop = SynthParser::Parse(R"({"kind": "music", "tempo": 120, "bars": 1, "volume": 0.5, "voices": [
      {"wave": "sine", "slide": -24, "pan": -0.5, "notes": "C3 4, - 4, C3 8, - 8, - 4"}]})", "loop.json");
  const auto burst = SynthParser::Parse(R"({"kind": "sound", "seed": 3, "layers": [
      {"wave": "noise", "frequency": 60, "length": 0.05,
       "envelope": {"attack": 0.002, "decay": 0.04, "sustain": 0, "release": 0.01}}]})", "burst.json");
  ASSERT_TRUE(loop.ok && burst.ok) << loop.error << burst.error;
  for (const auto* d : {&loop.description, &burst.description}) {
    const std::vector<float> kept = SynthRenderer::RenderSamples(*d, SynthRenderer::Offset::KEPT);
    const std::vector<float> played = SynthRenderer::RenderSamples(*d);
    ASSERT_EQ(kept.size(), played.size());
    for (int c = 0; c < 2; ++c) {
      EXPECT_GT(std::fabs(Mean(kept, c)), 2e-4) << "the fixture has an offset to take out";
      EXPECT_LT(std::fabs(Mean(played, c)), 1e-5);
    }
    const std::size_t last = kept.size() - 2;
    if (d == &loop.description) {
      // One constant per channel: every step between samples, the wrap from end to start included, is kept.
      for (std::size_t i = 2; i < kept.size(); ++i) ASSERT_NEAR(played[i] - played[i - 2], kept[i] - kept[i - 2], 1e-6);
      EXPECT_NEAR(played[0] - played[last], kept[0] - kept[last], 1e-6);
    } else {
      EXPECT_NEAR(played[0], kept[0], 1e-3);
      EXPECT_NEAR(played[last], kept[last], 1e-3);
    }
  }
}

TEST(SynthRenderer, WaveformsStayInRangeAndNoiseHoldsAtItsRate) {
  for (const char* wave : {"triangle", "saw", "sine", "noise"}) {
    SCOPED_TRACE(wave);
    const AudioClip clip = RenderText(std::string(R"({"kind": "sound", "layers": [{"wave": ")") + wave +
                                      R"(", "frequency": 4410, "length": 0.05, )" + FLAT + "}]}");
    float lo = 0.0f;
    float hi = 0.0f;
    for (float s : clip.SampleVector()) {
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, -0.7f);  // each swings over most of the range
    EXPECT_GT(hi, 0.7f);
    if (std::string(wave) == "noise") {
      // A new value every 10 frames at 4410 Hz, held in between.
      for (std::int64_t f = 0; f + 1 < clip.Frames(); ++f) {
        if ((f + 1) % 10 != 0) {
          ASSERT_EQ(Left(clip, f), Left(clip, f + 1)) << f;
        }
      }
      EXPECT_NE(Left(clip, 9), Left(clip, 10));
    }
  }
}

TEST(SynthRenderer, EnvelopeRisesDecaysHoldsAndReleases) {
  // 1 Hz square: the first half second is a steady +1, so the samples are the envelope itself.
  const AudioClip clip = RenderText(R"({"kind": "sound", "layers": [{"frequency": 1, "length": 0.05,
      "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.01}}]})");
  ASSERT_EQ(clip.Frames(), 2205 + 441);
  struct Point {
    std::int64_t frame;
    float level;
  };
  for (const Point& p : {Point{0, 0.0f}, Point{147, 1.0f / 3}, Point{441, 1.0f}, Point{882, 0.75f}, Point{1323, 0.5f},
                         Point{2204, 0.5f}, Point{2205, 0.5f}, Point{2205 + 147, 0.5f * 2 / 3}, Point{2645, 0.5f / 441}}) {
    EXPECT_NEAR(Left(clip, p.frame), p.level, 1e-5f) << p.frame;
  }
  for (std::int64_t f = 1; f < 441; ++f) ASSERT_GT(Left(clip, f), Left(clip, f - 1));
  for (std::int64_t f = 442; f < 1323; ++f) ASSERT_LT(Left(clip, f), Left(clip, f - 1));
}

TEST(SynthRenderer, PitchSlidesAndLayersStartAfterTheirDelay) {
  const AudioClip clip = RenderText(std::string(R"({"kind": "sound", "layers": [
      {"frequency": 441, "slideTo": 882, "length": 0.2, )") + FLAT + R"(},
      {"wave": "sine", "frequency": 441, "delay": 0.25, "length": 0.05, "volume": 0.3, )" + FLAT + "}]}");
  ASSERT_EQ(clip.Frames(), static_cast<std::int64_t>(0.3 * AUDIO_SAMPLE_RATE));
  auto crossings = [&](std::int64_t from, std::int64_t to) {
    int n = 0;
    for (std::int64_t f = from + 1; f < to; ++f) n += (Left(clip, f) > 0) != (Left(clip, f - 1) > 0);
    return n;
  };
  // Two sign changes a period: about 441 Hz over the first 0.02 s, 882 Hz over the last.
  EXPECT_NEAR(crossings(0, 882), 18, 2);
  EXPECT_NEAR(crossings(8820 - 882, 8820), 35, 2);
  for (std::int64_t f = 8820; f < 11025; ++f) ASSERT_EQ(Left(clip, f), 0.0f) << f;  // the gap before the delayed layer
  float peak = 0.0f;
  for (std::int64_t f = 11025; f < clip.Frames(); ++f) peak = std::max(peak, std::fabs(Left(clip, f)));
  EXPECT_NEAR(peak, 0.3f, 1e-3f);
}

TEST(SynthRenderer, MusicPlacesNotesOnTheBeatAndRestsAreSilent) {
  // 60 beats a minute: a quarter note is exactly one second.
  const AudioClip clip = RenderText(R"({"kind": "music", "tempo": 60, "loop": false, "voices": [
      {"wave": "pulse", "notes": "C4 4, - 4, C4 8, - 8, C4 4",
       "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.1}}]})");
  const std::int64_t SECOND = AUDIO_SAMPLE_RATE;
  ASSERT_EQ(clip.Frames(), 4 * SECOND + SECOND / 10);  // without a loop the last release gets room
  EXPECT_EQ(Left(clip, 0), 1.0f);
  // A note's release sounds into the rest after it, then the rest is silent.
  for (std::int64_t start : {SECOND, 2 * SECOND + SECOND / 2}) {
    EXPECT_NE(Left(clip, start + 10), 0.0f);
    for (std::int64_t f = start + SECOND / 10; f < start + SECOND / 2; ++f) ASSERT_EQ(Left(clip, f), 0.0f) << f;
  }
  EXPECT_EQ(Left(clip, 2 * SECOND), 1.0f);
  EXPECT_EQ(Left(clip, 3 * SECOND), 1.0f);
  EXPECT_NE(Left(clip, 4 * SECOND + 10), 0.0f);
}

TEST(SynthRenderer, LoopingMusicWrapsTailsRoundToTheStart) {
  const char* music = R"({"kind": "music", "tempo": 60, "bars": 1, "beatsPerBar": 2, "loop": %s, "voices": [
      {"wave": "pulse", "notes": "- 4, C4 4", "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.5}}]})";
  char text[512];
  std::snprintf(text, sizeof text, music, "true");
  const AudioClip looped = RenderText(text);
  std::snprintf(text, sizeof text, music, "false");
  const AudioClip open = RenderText(text);
  ASSERT_EQ(looped.Frames(), 2 * AUDIO_SAMPLE_RATE);  // exactly the piece, so it loops on the beat
  ASSERT_EQ(open.Frames(), 2 * AUDIO_SAMPLE_RATE + AUDIO_SAMPLE_RATE / 2);
  EXPECT_EQ(Left(open, 100), 0.0f);
  EXPECT_NE(Left(looped, 100), 0.0f);
  for (std::int64_t f = 0; f < AUDIO_SAMPLE_RATE / 2; ++f) {
    ASSERT_EQ(Left(looped, f), Left(open, 2 * AUDIO_SAMPLE_RATE + f)) << f;
  }
}

TEST(SynthRenderer, PanAndSeedAreHonouredAndRenderingIsRepeatable) {
  const AudioClip left = RenderText(std::string(R"({"kind": "sound", "layers": [{"pan": -1, )") + FLAT + "}]}");
  EXPECT_EQ(Left(left, 10), 1.0f);
  EXPECT_EQ(Right(left, 10), 0.0f);
  const AudioClip half = RenderText(std::string(R"({"kind": "sound", "layers": [{"pan": 0.5, )") + FLAT + "}]}");
  EXPECT_EQ(Left(half, 10), 0.5f);
  EXPECT_EQ(Right(half, 10), 1.0f);

  const std::string noise = R"({"kind": "sound", "seed": %d, "layers": [{"wave": "noise", "frequency": 8000}]})";
  char a[256];
  char b[256];
  std::snprintf(a, sizeof a, noise.c_str(), 1);
  std::snprintf(b, sizeof b, noise.c_str(), 2);
  EXPECT_EQ(RenderText(a).SampleVector(), RenderText(a).SampleVector());
  EXPECT_NE(RenderText(a).SampleVector(), RenderText(b).SampleVector());
}

// The length is known before rendering (a clip plays and loops by it while its samples are still to be made),
// so it must agree with the render to the frame, rounding of delays, beats and releases included.
TEST(SynthRenderer, LengthIsKnownWithoutRenderingAndMatchesTheRender) {
  for (const char* json : {
           R"({"kind": "sound", "layers": [{"delay": 0.00001, "length": 0.03333, "envelope": {"release": 0.01111}},
               {"wave": "noise", "delay": 0.02, "length": 0.00002}]})",
           R"({"kind": "music", "tempo": 97, "bars": 3, "beatsPerBar": 3, "voices": [{"notes": "C4 8., D4 16, - 4"}]})",
           R"({"kind": "music", "tempo": 131, "loop": false, "voices": [{"notes": "C4 3, E4 12",
               "envelope": {"release": 0.123}}, {"wave": "noise", "notes": "C8 6"}]})"}) {
    SCOPED_TRACE(json);
    const auto parsed = SynthParser::Parse(json, "test.json");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(SynthRenderer::Frames(parsed.description) * 2,
              static_cast<std::int64_t>(SynthRenderer::RenderSamples(parsed.description).size()));
  }
}

// A tune renders each different note once and adds it wherever it plays; noise must not be shared that way.
TEST(SynthRenderer, RepeatedNotesSoundAlikeButRepeatedNoiseDoesNot) {
  for (const char* wave : {"pulse", "sine", "noise"}) {
    SCOPED_TRACE(wave);
    const AudioClip clip = RenderText(std::string(R"({"kind": "music", "tempo": 60, "loop": false, "voices": [
        {"wave": ")") + wave + R"(", "slide": -12, "lowpass": 3000, "notes": "C4 4, C4 4, E4 4, C4 4"}]})");
    const std::int64_t beat = AUDIO_SAMPLE_RATE;
    const std::int64_t tail = AUDIO_SAMPLE_RATE / 100;  // the default release, which sounds over the next note
    std::int64_t alike = 0;
    for (std::int64_t f = tail; f < beat; ++f) alike += Left(clip, f) == Left(clip, beat + f) && Left(clip, f) == Left(clip, 3 * beat + f);
    if (std::string(wave) == "noise") EXPECT_LT(alike, beat / 2);
    else EXPECT_EQ(alike, beat - tail);
    EXPECT_NE(Left(clip, beat + 10), Left(clip, 10));  // there the first note's release adds in
  }
}

// Sines and slides are computed without the library's sin and exp per sample; they stay within a float's
// resolution of the exact tone.
TEST(SynthRenderer, SineAndSlideFollowTheExactTone) {
  const AudioClip steady = RenderText(std::string(R"({"kind": "sound", "layers": [{"wave": "sine", "frequency": 443.3,
      "length": 1.0, )") + FLAT + "}]}");
  ASSERT_EQ(steady.Frames(), AUDIO_SAMPLE_RATE);
  double worst = 0.0;
  for (std::int64_t f = 0; f < steady.Frames(); ++f) {
    const double cycles = static_cast<double>(f) * 443.3 / AUDIO_SAMPLE_RATE;
    worst = std::max(worst, std::fabs(Left(steady, f) - std::sin(2.0 * std::numbers::pi * cycles)));
  }
  EXPECT_LT(worst, 1e-6);

  // 880 Hz gliding down an octave over the held second: the pitch at time t is 880 * 2^(-t).
  const AudioClip slide = RenderText(std::string(R"({"kind": "sound", "layers": [{"wave": "sine", "frequency": 880,
      "slideTo": 440, "length": 1.0, )") + FLAT + "}]}");
  double cycles = 0.0;
  worst = 0.0;
  for (std::int64_t f = 0; f < slide.Frames(); ++f) {
    worst = std::max(worst, std::fabs(Left(slide, f) - std::sin(2.0 * std::numbers::pi * cycles)));
    cycles += 880.0 / AUDIO_SAMPLE_RATE * std::exp2(-static_cast<double>(f) / AUDIO_SAMPLE_RATE);
  }
  EXPECT_LT(worst, 1e-6);
}

}  // namespace
}  // namespace borvak
