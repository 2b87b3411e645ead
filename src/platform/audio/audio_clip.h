#pragma once
// A sound held in memory, ready to mix: interleaved stereo float samples in -1..1 at AUDIO_SAMPLE_RATE.
// Clips are immutable once built and shared between sources (std::shared_ptr<const AudioClip>).
//
// A described clip knows its length at once but makes its samples only when something first needs them: a
// run that never mixes (headless, without a capture) never pays for synthesis, and one that does pays for
// the sounds it plays. The samples are made once, under a lock, so the sound card's thread may be the one
// that asks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_format.h"

namespace borvak {

class AudioClip {
 public:
  AudioClip() = default;
  // samples: AUDIO_CHANNELS values a frame, already at AUDIO_SAMPLE_RATE. A trailing half frame is dropped.
  AudioClip(std::string name, std::vector<float> samples);
  // render must give exactly frames stereo frames; it runs at most once.
  AudioClip(std::string name, std::int64_t frames, std::function<std::vector<float>()> render);

  // Any rate, mono or stereo: mono is copied to both sides, other rates are resampled linearly.
  // channels must be 1 or 2 and sampleRate positive (a programmer's error otherwise: the clip comes out empty).
  static AudioClip FromInterleaved(std::string name, const std::vector<float>& samples, int channels,
                                   int sampleRate);

  const std::string& Name() const { return _name; }
  std::int64_t Frames() const { return _frames; }
  double LengthSeconds() const { return static_cast<double>(Frames()) / AUDIO_SAMPLE_RATE; }
  bool Empty() const { return _frames == 0; }
  // Both make the samples first if they are still to be made.
  const float* Samples() const { return SampleVector().data(); }
  const std::vector<float>& SampleVector() const;
  // Makes the samples now, so that a later Samples() costs nothing (before a source plays where it is heard).
  void Prepare() const { SampleVector(); }
  bool Prepared() const;

 private:
  struct Pending {
    std::once_flag once;
    std::function<std::vector<float>()> render;
    std::atomic<bool> done{false};
  };

  std::string _name;
  std::int64_t _frames = 0;
  mutable std::vector<float> _samples;
  std::unique_ptr<Pending> _pending;  // null once built with its samples
};

struct AudioClipResult {
  bool ok = false;
  std::string error;  // "file: problem" when !ok
  std::shared_ptr<const AudioClip> clip;
};

}  // namespace borvak
