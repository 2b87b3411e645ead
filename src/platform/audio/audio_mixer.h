#pragma once
// Plays clips through sources and mixes them to interleaved stereo at AUDIO_SAMPLE_RATE.
//
// Time moves only when the mixer is told: Mix(frames) by an audio device pulling samples, Advance(seconds)
// or MixFor(seconds) by a headless run once a frame. All three step the same frame counter, so positions
// and play state agree to the frame however the time is spent. Advance keeps the fraction of a frame that
// a step leaves over, so 60 steps of 1/60 s move exactly 44100 frames.
//
// A source is stopped (at the start), playing or paused (holding its place). It plays its clip once, or
// round and round when it loops; a source that is not looping stops and goes back to the start at the end
// of its clip. Volume may change every frame: a change ramps over the next mixed block so it never clicks.
// The sum goes through a soft limiter on its way out, the master bus: while it stays under LIMIT_THRESHOLD it
// passes unchanged; a louder stretch is turned down (at once, within a millisecond) and let back up slowly
// (LIMIT_RELEASE_SECONDS), so a crowd of effects gets quieter instead of harsher; what still rises above
// CLIP_KNEE in the instant before the gain comes down bends smoothly towards CEILING, never past it: the mix
// stays below -1 dBFS.
//
// Not thread-safe by itself: with a device, every call from the game goes between the device's Lock and
// Unlock (AudioDevice::Guard), while the device calls Mix under the same lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source_id.h"

namespace borvak {

class AudioMixer {
 public:
  AudioSourceId CreateSource();
  // The handle and every copy of it become absent. Calls with an absent handle do nothing and read defaults.
  void DestroySource(AudioSourceId id);
  bool IsValid(AudioSourceId id) const;
  int SourceCount() const { return _liveSources; }
  int PlayingCount() const;

  // Changing the clip stops the source.
  void SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip(AudioSourceId id) const;
  void SetLoop(AudioSourceId id, bool loop);
  bool Loop(AudioSourceId id) const;
  // Clamped to 0..1.
  void SetVolume(AudioSourceId id, float volume);
  float Volume(AudioSourceId id) const;

  // From the beginning, whatever the state; a source without a clip (or with an empty one) stays stopped.
  void Play(AudioSourceId id);
  // Back to the start.
  void Stop(AudioSourceId id);
  // Only a playing source pauses, and only a paused one resumes, where it was.
  void Pause(AudioSourceId id);
  void Resume(AudioSourceId id);
  bool IsPlaying(AudioSourceId id) const;
  bool IsPaused(AudioSourceId id) const;
  double Position(AudioSourceId id) const;  // seconds into the clip
  std::int64_t PositionFrames(AudioSourceId id) const;

  // Makes the samples of every playing or paused source's clip (AudioClip::Prepare), so that mixing them
  // later does not stop to synthesise.
  void PrepareClips() const;

  // Clamped to 0..1; scales the whole mix.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return _master; }

  static constexpr float LIMIT_THRESHOLD = 0.7f;
  static constexpr float LIMIT_ATTACK_SECONDS = 0.001f;
  static constexpr float LIMIT_RELEASE_SECONDS = 0.15f;
  static constexpr float CLIP_KNEE = 0.75f;
  static constexpr float CEILING = 0.885f;  // -1.06 dBFS

  // Overwrites frames stereo frames of out with the mix and moves every playing source on.
  void Mix(float* interleavedStereo, int frames);
  // Moves every playing source on by seconds of sound without producing it.
  void Advance(double seconds);
  // Mix for seconds, counting frames as Advance does; out is resized to hold them (at most a
  // minute). Returns the frame count.
  int MixFor(double seconds, std::vector<float>& out);

 private:
  enum class State : std::uint8_t { STOPPED, PLAYING, PAUSED };
  struct Source {
    std::uint32_t generation = 1;
    bool alive = false;
    State state = State::STOPPED;
    bool loop = false;
    bool snapGain = true;  // the next block starts at the target gain instead of ramping to it
    float volume = 1.0f;
    float appliedGain = 0.0f;
    std::int64_t position = 0;
    std::shared_ptr<const AudioClip> clip;
  };

  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;
  std::int64_t FramesFor(double seconds);
  void Step(Source& s, std::int64_t frames) const;
  void MixSource(Source& s, float* out, int frames) const;
  void Limit(float* interleavedStereo, int frames);

  std::vector<Source> _sources;
  std::vector<std::uint32_t> _free;
  int _liveSources = 0;
  float _master = 1.0f;
  double _frameCarry = 0.0;  // fraction of a frame Advance/MixFor still owe
  float _limitGain = 1.0f;   // the master bus's gain now
};

}  // namespace borvak
