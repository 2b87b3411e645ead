/*
 * Drives AudioSource components in a test world and checks what reaches the mixer that Audio
 * holds: play state, position, volume, source lifetime and captured samples. A test puts sources
 * on entities, starts them and steps time with the fixture's Play, which runs the world first and
 * the mix second. Mixer, capture and asset root are reached through static calls and outlive a
 * single test, so source counts are compared with an earlier reading and changed state is put
 * back. Times are checked to within a millisecond after stepping.
 */
#include "process_temp_dir.h"
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/wav_reader.h"
#include "platform/world_fixture.h"

namespace borvak::testing {
namespace {

namespace fs = std::filesystem;

// The cast drops a partial frame, and a frame takes AUDIO_CHANNELS values: 0.25 s at 44100 Hz
// gives 11025 frames, or 22050 floats. A flat value makes the mix easy to read, since it is either
// that level or silence.
AssetRef<AudioClip> Constant(double seconds, float value, const char* name = "constant") {
  const auto frames = static_cast<std::size_t>(seconds * AUDIO_SAMPLE_RATE);
  return {name, std::make_shared<const AudioClip>(name, std::vector<float>(frames * AUDIO_CHANNELS, value))};
}

class AudioSourceTest : public WorldTest {
 protected:
  // An ASSERT that fails mid-capture leaves the test early, so the capture is ended here, before
  // the world goes. It also runs after tests that never captured.
  void TearDown() override {
    Audio::StopCapture();
    WorldTest::TearDown();
  }
  // Frames as a headless run drives them: the world, then the mix.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      W().RunFrame(1.0f / 60);
      // Both calls get the same step, so world time and mix time stay together: 6 frames are 0.1 s
      // and 30 frames are 0.5 s.
      Audio::AdvanceFrame(1.0f / 60);
    }
  }
  // The entity owns the returned component, so the pointer is of no use once the component is
  // removed or its entity destroyed. Nothing plays until the test calls Play.
  AudioSource* Source(Entity* e, AssetRef<AudioClip> clip, bool loop = false) {
    auto* s = e->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    return s;
  }
  // Reads the level the mixer applies, which differs from the component's volume field while the
  // source is muted.
  float MixerVolume(const AudioSource* s) const { return Audio::Mixer().Volume(s->SourceId()); }
};

TEST_F(AudioSourceTest, PlayRestartsPauseKeepsThePlaceStopRewinds) {
  AudioSource* s = Source(W().CreateEntity("box"), Constant(1.0, 0.1f));
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  Play(30);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.5, 1e-3);
  s->Play();
  // The rewind shows at once, with no frame run in between.
  EXPECT_DOUBLE_EQ(s->Time(), 0.0);
  Play(6);

  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  Play(30);
  // The 6 frames before the pause gave 0.1 s and the 30 paused ones add nothing, so 6 more after
  // UnPause make 0.2 s.
  EXPECT_NEAR(s->Time(), 0.1, 1e-3);
  s->UnPause();
  Play(6);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.2, 1e-3);

  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(s->IsPaused());
  EXPECT_DOUBLE_EQ(s->Time(), 0.0);
  s->UnPause();  // only a paused source resumes
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndAOneShotEnds) {
  Entity* e = W().CreateEntity("box");
  AudioSource* looped = Source(e, Constant(0.1, 0.1f), true);
  // Both clips last 6 frames. After 30 frames the looping source has gone round about five times
  // and this one has long ended, which also shows that sources on one entity keep separate state.
  AudioSource* once = Source(e, Constant(0.1, 0.1f), false);
  AudioSource* empty = e->AddComponent<AudioSource>();
  looped->Play();
  once->Play();
  empty->Play();  // no clip: stays stopped
  Play(30);
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_FALSE(empty->IsPlaying());
  looped->SetClip(Constant(0.1, 0.2f));  // a new clip stops it
  EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWithoutLosingIt) {
  AudioSource* s = Source(W().CreateEntity("box"), Constant(1.0, 0.1f));
  s->SetVolume(2);
  // SetVolume clamps to 0..1 before storing, so the field itself never shows the 2 or the -1.
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  s->SetVolume(-1);
  EXPECT_FLOAT_EQ(s->volume, 0.0f);
  s->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(MixerVolume(s), 0.25f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(MixerVolume(s), 0.0f);
  s->SetVolume(0.5f);  // while muted: remembered, still silent
  EXPECT_FLOAT_EQ(MixerVolume(s), 0.0f);
  s->SetMute(false);
  EXPECT_FLOAT_EQ(MixerVolume(s), 0.5f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnCreatePlaysOnce) {
  Entity* e = W().CreateEntity("box");
  e->SetActive(false);
  auto* s = e->AddComponent<AudioSource>();
  // The fields are written directly, without the setters, so activating the entity has to pick up
  // the clip and playOnCreate by itself.
  s->clip = Constant(1.0, 0.1f);
  s->loop = true;
  s->playOnCreate = true;
  EXPECT_FALSE(s->IsPlaying());  // its entity is not in the hierarchy yet
  e->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  Play(6);

  s->SetEnabled(false);
  EXPECT_FALSE(s->IsPlaying());
  // Disabling stops and rewinds the source; it does not pause it, so there is no place to resume
  // from.
  EXPECT_DOUBLE_EQ(s->Time(), 0.0);
  s->Play();  // ignored while disabled
  EXPECT_FALSE(s->IsPlaying());
  s->SetEnabled(true);
  EXPECT_FALSE(s->IsPlaying());  // played on creation only, not on every enable

  s->Play();
  // Deactivating the entity stops a source whose own enabled flag is still set.
  e->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedComponentFreesItsMixerSource) {
  const int before = Audio::Mixer().SourceCount();
  Entity* e = W().CreateEntity("box");
  AudioSource* removed = Source(e, Constant(1.0, 0.1f));
  AudioSource* kept = Source(e, Constant(1.0, 0.1f));
  kept->Play();
  EXPECT_EQ(Audio::Mixer().SourceCount(), before + 2);
  // The id is copied first because the component cannot be asked for it after removal. IsValid
  // then tells a freed source from one that is merely stopped.
  const AudioSourceId removedId = removed->SourceId();
  e->RemoveComponent(removed);
  EXPECT_EQ(Audio::Mixer().SourceCount(), before + 1);
  EXPECT_FALSE(Audio::Mixer().IsValid(removedId));

  const AudioSourceId keptId = kept->SourceId();
  W().Destroy(e);
  // RemoveComponent was checked at once, but here one frame runs before the check, which leaves
  // the world room to finish the destroy.
  Play(1);
  EXPECT_EQ(Audio::Mixer().SourceCount(), before);
  EXPECT_FALSE(Audio::Mixer().IsValid(keptId));
}

TEST_F(AudioSourceTest, SourceOnASurvivingEntityPlaysAcrossASceneLoad) {
  const fs::path dir = fs::path(::borvak_test::ProcessTempDir()) / "borvak_audio_source";
  fs::create_directories(dir);
  std::ofstream(dir / "next.json") << R"({"entities": [{"name": "fresh"}]})";

  Entity* music = W().CreateEntity("music");
  music->SetSurvivesSceneLoad(true);
  AudioSource* song = Source(music, Constant(1.0, 0.1f), true);
  AudioSource* local = Source(W().CreateEntity("local"), Constant(1.0, 0.1f), true);
  song->Play();
  local->Play();
  // Taken before the load, which destroys this entity and its component.
  const AudioSourceId localId = local->SourceId();
  Play(12);

  auto r = W().LoadScene((dir / "next.json").string());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(Audio::Mixer().IsValid(localId));
  // The same pointer must come back, not a copy of the entity; the checks on song below rely on
  // it.
  ASSERT_EQ(W().Find("music"), music);
  EXPECT_TRUE(song->IsPlaying());
  const double t = song->Time();
  Play(6);
  // About 0.3 s have played in all, well inside the 1 s clip, so the loop cannot wrap and upset
  // the sum.
  EXPECT_NEAR(song->Time(), t + 0.1, 1e-3);
}

TEST_F(AudioSourceTest, CaptureWritesWhatWasPlayedFrameForFrame) {
  const std::string path = (fs::path(::borvak_test::ProcessTempDir()) / "borvak_capture.wav").string();
  AudioSource* s = Source(W().CreateEntity("box"), Constant(0.25, 0.5f));
  // Capture starts before Play so that the first frame in the file is the first frame of the clip.
  ASSERT_TRUE(Audio::StartCapture(path).ok);
  EXPECT_TRUE(Audio::IsCapturing());
  s->Play();
  Play(30);
  ASSERT_TRUE(Audio::StopCapture().ok);
  EXPECT_FALSE(Audio::IsCapturing());

  auto wav = WavReader::LoadFile(path);
  ASSERT_TRUE(wav.ok) << wav.error;
  // 30 frames of 1/60 s are half a second, 22050 audio frames, although the clip fills just the
  // first 11025.
  EXPECT_EQ(wav.clip->Frames(), AUDIO_SAMPLE_RATE / 2);
  const float* samples = wav.clip->Samples();
  EXPECT_NEAR(samples[0], 0.5f, 1e-3f);                              // the clip at the start
  // Samples are interleaved, so this index is the left value of the last frame.
  EXPECT_NEAR(samples[(AUDIO_SAMPLE_RATE / 2 - 1) * 2], 0.0f, 1e-6f);  // silence after its quarter second

  Play(30);  // no capture: the mix moves on, nothing is written
  EXPECT_EQ(WavReader::LoadFile(path).clip->Frames(), AUDIO_SAMPLE_RATE / 2);
  // The missing directory is reported by StartCapture itself, not later by StopCapture.
  EXPECT_FALSE(Audio::StartCapture((fs::path(::borvak_test::ProcessTempDir()) / "no_such_dir" / "x.wav").string()).ok);
}

// A run that only moves the mix on never synthesises; one that captures gets the same samples, made when played.
TEST_F(AudioSourceTest, DescribedClipsAreSynthesisedOnlyWhenHeard) {
  // Every call parses a clip of its own, so preparing one leaves the other's Prepared flag alone.
  const auto described = [](const char* name) {
    auto r = AudioClipLoader::ParseSynth(R"({"kind": "sound", "volume": 0.5, "layers": [{"wave": "sine", "length": 0.5}]})", name);
    EXPECT_TRUE(r.ok) << r.error;
    return AssetRef<AudioClip>(name, r.clip);
  };
  const AssetRef<AudioClip> silent = described("silent.json");
  AudioSource* s = Source(W().CreateEntity("box"), silent);
  s->Play();
  Play(15);
  EXPECT_FALSE(silent->Prepared());
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.25, 1e-3);  // positions move on exactly all the same
  Play(30);
  // 45 frames make 0.75 s, past the layer's 0.5 s, so the end is found without any samples.
  EXPECT_FALSE(s->IsPlaying());

  const std::string path = (fs::path(::borvak_test::ProcessTempDir()) / "borvak_described.wav").string();
  const AssetRef<AudioClip> heard = described("heard.json");
  AudioSource* t = Source(W().CreateEntity("radio"), heard);
  // The capture has to be running before Play, since that is what makes Play prepare the samples
  // here and not above.
  ASSERT_TRUE(Audio::StartCapture(path).ok);
  t->Play();
  EXPECT_TRUE(heard->Prepared());  // before the first mix, not during it
  Play(6);
  ASSERT_TRUE(Audio::StopCapture().ok);
  auto wav = WavReader::LoadFile(path);
  ASSERT_TRUE(wav.ok) << wav.error;
  ASSERT_EQ(wav.clip->Frames(), AUDIO_SAMPLE_RATE / 10);
  float peak = 0.0f;
  for (std::int64_t f = 0; f < wav.clip->Frames(); ++f) {
    // One source at full volume passes through the mix unchanged, so the file can be compared with
    // the clip itself, within a small tolerance.
    ASSERT_NEAR(wav.clip->Samples()[f * 2], heard->Samples()[f * 2], 1.0f / 16384) << f;
    peak = std::max(peak, std::fabs(wav.clip->Samples()[f * 2]));
  }
  // Guards against silence matching silence in the loop above.
  EXPECT_GT(peak, 0.45f);
}

TEST_F(AudioSourceTest, SceneDataSetsTheFieldsAndReportsAMissingClip) {
  const fs::path dir = fs::path(::borvak_test::ProcessTempDir()) / "borvak_audio_scene2";
  // Clears what an earlier run may have left, so the missing clip is really missing.
  fs::remove_all(dir);
  fs::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds" / "beep.json") << R"({"kind": "sound", "layers": [{"length": 0.1}]})";
  std::ofstream(dir / "ok.json") << R"({"entities": [{"name": "radio", "components": [
    {"type": "AudioSource", "clip": "beep", "loop": true, "volume": 0.5, "playOnCreate": true},
    {"type": "AudioSource", "clip": "beep", "mute": true}]}]})";
  std::ofstream(dir / "bad.json") << R"({"entities": [{"name": "radio", "components": [
    {"type": "AudioSource", "clip": "bep"}]}]})";
  Assets::SetRoot(dir);
  auto bad = W().LoadScene((dir / "bad.json").string());
  auto ok = W().LoadScene((dir / "ok.json").string());
  // The root is put back before the first check, so a failing ASSERT cannot leave later tests
  // looking in the temporary directory.
  Assets::SetRoot(BORVAK_ASSET_DIR);
  EXPECT_FALSE(bad.ok);
  // The message must lead from the scene file through entity, component and field to the misspelt
  // value.
  for (const char* part : {"bad.json", "radio", "AudioSource", "clip", "bep"})
    EXPECT_NE(bad.error.find(part), std::string::npos) << part << " in: " << bad.error;
  ASSERT_TRUE(ok.ok) << ok.error;
  std::vector<AudioSource*> sources;
  W().Find("radio")->GetComponents(sources);
  ASSERT_EQ(sources.size(), 2u);
  // Components come back in the order of the scene data, and playOnCreate has taken effect during
  // the load, before a frame runs.
  EXPECT_TRUE(sources[0]->IsPlaying());
  EXPECT_EQ(sources[0]->clip.Name(), "beep");
  EXPECT_FLOAT_EQ(MixerVolume(sources[0]), 0.5f);
  EXPECT_FALSE(sources[1]->IsPlaying());
  EXPECT_FLOAT_EQ(MixerVolume(sources[1]), 0.0f);
  Play(30);
  EXPECT_TRUE(sources[0]->IsPlaying());  // looped past its 0.1 s
}

}  // namespace
}  // namespace borvak::testing
