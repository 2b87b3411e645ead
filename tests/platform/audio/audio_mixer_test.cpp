#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace borvak {
namespace {

// Frame f holds (f + 1) / 1000 on the left and its negative on the right, so a mixed sample tells which
// frame of the clip it came from, and the level stays below the master bus's threshold.
std::shared_ptr<const AudioClip> RampClip(int frames, const char* name = "ramp") {
  std::vector<float> s;
  for (int f = 0; f < frames; ++f) {
    s.push_back(static_cast<float>(f + 1) / 1000.0f);
    s.push_back(-static_cast<float>(f + 1) / 1000.0f);
  }
  return std::make_shared<const AudioClip>(name, std::move(s));
}

std::shared_ptr<const AudioClip> ConstantClip(int frames, float value) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioSourceId Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    const AudioSourceId id = mixer.CreateSource();
    mixer.SetClip(id, std::move(clip));
    mixer.SetLoop(id, loop);
    return id;
  }
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);  // Mix must overwrite, not add
    mixer.Mix(out.data(), frames);
    return out;
  }
  AudioMixer mixer;
};

TEST_F(AudioMixerTest, PlayRestartsStopResetsAndPauseResumeKeepsThePlace) {
  const AudioSourceId s = Source(RampClip(100));
  EXPECT_FALSE(mixer.IsPlaying(s));
  mixer.Play(s);
  Mix(30);
  EXPECT_EQ(mixer.PositionFrames(s), 30);
  mixer.Play(s);  // while playing: from the beginning
  EXPECT_EQ(mixer.PositionFrames(s), 0);
  Mix(10);

  mixer.Pause(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_TRUE(mixer.IsPaused(s));
  const auto silent = Mix(20);
  EXPECT_EQ(silent, std::vector<float>(40, 0.0f));
  mixer.Advance(1.0);
  EXPECT_EQ(mixer.PositionFrames(s), 10);
  mixer.Resume(s);
  EXPECT_TRUE(mixer.IsPlaying(s));
  const auto out = Mix(2);
  EXPECT_FLOAT_EQ(out[0], 11 / 1000.0f);  // frame 10 of the clip, where it paused
  EXPECT_FLOAT_EQ(out[3], -12 / 1000.0f);

  mixer.Stop(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_FALSE(mixer.IsPaused(s));
  EXPECT_EQ(mixer.Position(s), 0.0);
  mixer.Resume(s);  // a stopped source does not resume, and does not pause either
  mixer.Pause(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_FALSE(mixer.IsPaused(s));

  mixer.Play(s);
  mixer.Pause(s);
  mixer.Play(s);  // a paused source plays from the beginning too
  EXPECT_TRUE(mixer.IsPlaying(s));
  EXPECT_EQ(mixer.PositionFrames(s), 0);
}

TEST_F(AudioMixerTest, NonLoopingSourceEndsAndLoopingSourceWraps) {
  const AudioSourceId once = Source(RampClip(10, "once"));
  const AudioSourceId loop = Source(RampClip(4, "loop"), true);
  mixer.Play(once);
  mixer.Play(loop);
  const auto out = Mix(12);
  // Left channel: once plays frames 1..10 then silence; loop plays 1,2,3,4,1,2,...
  const float loopPart[12] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  for (int f = 0; f < 12; ++f) {
    const float oncePart = f < 10 ? static_cast<float>(f + 1) : 0.0f;
    ASSERT_FLOAT_EQ(out[f * 2], (oncePart + loopPart[f]) / 1000.0f) << f;
  }
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_EQ(mixer.PositionFrames(once), 0);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_EQ(mixer.PositionFrames(loop), 0);  // 12 frames = three times round
  EXPECT_EQ(mixer.PlayingCount(), 1);

  // A clip ending exactly at the block's end stops too.
  mixer.Play(once);
  Mix(10);
  EXPECT_FALSE(mixer.IsPlaying(once));
  // Turning loop off mid-play lets the clip run out.
  mixer.SetLoop(loop, false);
  Mix(4);
  EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST_F(AudioMixerTest, VolumeAndMasterScaleAndChangesRampWithoutAJump) {
  const AudioSourceId s = Source(ConstantClip(1000, 0.5f), true);
  mixer.SetVolume(s, 0.5f);
  mixer.Play(s);
  auto out = Mix(4);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f);  // a fresh play starts at its volume, no ramp

  mixer.SetVolume(s, 1.0f);
  out = Mix(4);  // ramps to the new volume over the block, ending on it
  EXPECT_FLOAT_EQ(out[0], 0.5f * (0.5f + 0.5f * 0.25f));
  EXPECT_FLOAT_EQ(out[2], 0.5f * (0.5f + 0.5f * 0.5f));
  EXPECT_FLOAT_EQ(out[6], 0.5f);
  out = Mix(4);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.5f);

  mixer.SetMasterVolume(0.5f);
  Mix(4);
  out = Mix(4);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f);

  // Out of range and NaN are clamped, never passed into the mix.
  mixer.SetVolume(s, 7.0f);
  EXPECT_EQ(mixer.Volume(s), 1.0f);
  mixer.SetVolume(s, -1.0f);
  EXPECT_EQ(mixer.Volume(s), 0.0f);
  mixer.SetVolume(s, std::nanf(""));
  EXPECT_EQ(mixer.Volume(s), 0.0f);
  mixer.SetMasterVolume(3.0f);
  EXPECT_EQ(mixer.MasterVolume(), 1.0f);
}

// The master bus: a crowd of loud effects is turned down, never past the ceiling (-1 dBFS), and let back up
// once it has passed; what stays under the threshold is never touched.
TEST_F(AudioMixerTest, TheMasterBusLimitsLoudSumsBelowTheCeilingAndLeavesQuietOnesAlone) {
  const AudioSourceId quiet = Source(ConstantClip(200000, 0.3f), true);
  mixer.Play(quiet);
  for (float v : Mix(100)) ASSERT_EQ(v, 0.3f);

  std::vector<AudioSourceId> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(Source(ConstantClip(4410, i % 2 ? 0.6f : 0.5f)));
  for (AudioSourceId s : crowd) mixer.Play(s);
  const std::vector<float> loud = Mix(4410);  // 6.9 summed, for a tenth of a second
  float highest = 0.0f;
  for (float v : loud) {
    ASSERT_GT(v, 0.0f);
    highest = std::max(highest, v);
  }
  EXPECT_LE(highest, AudioMixer::CEILING);
  EXPECT_LT(20 * std::log10(highest), -1.0f);
  // Within a few milliseconds the gain has come down to hold the sum at the threshold.
  EXPECT_NEAR(loud[2 * 441], AudioMixer::LIMIT_THRESHOLD, 0.01f);
  EXPECT_NEAR(loud.back(), AudioMixer::LIMIT_THRESHOLD, 0.01f);

  // The crowd has gone: the quiet source comes back up, slowly, to exactly its own level.
  const std::vector<float> after = Mix(441);
  EXPECT_LT(after[0], 0.3f);
  Mix(static_cast<int>(AudioMixer::LIMIT_RELEASE_SECONDS * AUDIO_SAMPLE_RATE) * 10);
  for (float v : Mix(100)) ASSERT_EQ(v, 0.3f);

  // Opposite sums still cancel: the bus looks at the sum, not at the sources.
  const AudioSourceId up = Source(ConstantClip(100, 0.7f)), down = Source(ConstantClip(100, -0.7f));
  mixer.Stop(quiet);
  mixer.Play(up);
  mixer.Play(down);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, AdvanceAndMixAgreeOnPositionAndState) {
  struct Case {
    const char* what;
    int clipFrames;
    bool loop;
  };
  for (const Case& c : {Case{"once", 2000, false}, Case{"loop", 997, true}, Case{"short once", 300, false}}) {
    SCOPED_TRACE(c.what);
    AudioMixer mixed;
    AudioMixer advanced;
    const auto clip = RampClip(c.clipFrames);
    AudioSourceId m = mixed.CreateSource();
    AudioSourceId a = advanced.CreateSource();
    for (auto [mixer_, id] : {std::pair{&mixed, m}, std::pair{&advanced, a}}) {
      mixer_->SetClip(id, clip);
      mixer_->SetLoop(id, c.loop);
      mixer_->Play(id);
    }
    std::vector<float> buffer;
    // Frames of uneven length, as a game's time steps are.
    for (double dt : {1.0 / 60, 1.0 / 60, 0.0123, 1.0 / 30, 0.0, 1.0 / 60}) {
      const int frames = mixed.MixFor(dt, buffer);
      EXPECT_EQ(buffer.size(), static_cast<std::size_t>(frames) * 2);
      advanced.Advance(dt);
      ASSERT_EQ(mixed.PositionFrames(m), advanced.PositionFrames(a));
      ASSERT_EQ(mixed.IsPlaying(m), advanced.IsPlaying(a));
    }
  }
}

TEST_F(AudioMixerTest, AdvanceCarriesFractionsOfAFrame) {
  const AudioSourceId s = Source(ConstantClip(10 * AUDIO_SAMPLE_RATE, 0.1f), true);
  mixer.Play(s);
  for (int i = 0; i < 60; ++i) mixer.Advance(1.0 / 60);
  EXPECT_EQ(mixer.PositionFrames(s), AUDIO_SAMPLE_RATE);
  for (int i = 0; i < 1000; ++i) mixer.Advance(1.0 / 1000 / 3);  // 14.7 frames each
  EXPECT_EQ(mixer.PositionFrames(s), AUDIO_SAMPLE_RATE + AUDIO_SAMPLE_RATE / 3);
  EXPECT_DOUBLE_EQ(mixer.Position(s), 1.0 + 1.0 / 3);
  for (double bad : {-1.0, std::nan(""), 1e300}) mixer.Advance(bad);
  EXPECT_EQ(mixer.PositionFrames(s), AUDIO_SAMPLE_RATE + AUDIO_SAMPLE_RATE / 3);
}

TEST_F(AudioMixerTest, ClipChangesAndDestroyedHandles) {
  const AudioSourceId s = Source(RampClip(100), true);
  mixer.SetVolume(s, 0.3f);
  mixer.Play(s);
  Mix(10);
  mixer.SetClip(s, RampClip(50, "other"));  // a new clip stops the source; loop and volume stay
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_EQ(mixer.PositionFrames(s), 0);
  EXPECT_EQ(mixer.Clip(s)->Name(), "other");
  EXPECT_TRUE(mixer.Loop(s));
  EXPECT_FLOAT_EQ(mixer.Volume(s), 0.3f);

  mixer.SetClip(s, nullptr);  // nothing to play
  mixer.Play(s);
  EXPECT_FALSE(mixer.IsPlaying(s));
  mixer.SetClip(s, std::make_shared<const AudioClip>("empty", std::vector<float>{}));
  mixer.Play(s);
  EXPECT_FALSE(mixer.IsPlaying(s));

  mixer.SetClip(s, RampClip(100));
  mixer.Play(s);
  mixer.DestroySource(s);
  EXPECT_FALSE(mixer.IsValid(s));
  EXPECT_EQ(mixer.SourceCount(), 0);
  const AudioSourceId reused = mixer.CreateSource();
  EXPECT_EQ(reused.index, s.index);
  EXPECT_NE(reused, s);
  // The old handle reaches nothing, not the source now in its slot.
  mixer.SetClip(reused, RampClip(100));
  mixer.Play(reused);
  mixer.Stop(s);
  mixer.SetVolume(s, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(reused));
  EXPECT_FLOAT_EQ(mixer.Volume(reused), 1.0f);
  EXPECT_FALSE(mixer.IsPlaying(s));
  EXPECT_EQ(mixer.Clip(s), nullptr);
  EXPECT_EQ(mixer.Clip(AudioSourceId{}), nullptr);
  EXPECT_EQ(Mix(1)[0], 1 / 1000.0f);
}

}  // namespace
}  // namespace borvak
