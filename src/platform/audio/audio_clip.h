#pragma once
// A sound held in memory, ready to mix: interleaved stereo float samples in -1..1 at AUDIO_SAMPLE_RATE.
// Clips are immutable once built and shared between sources (std::shared_ptr<const AudioClip>).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_format.h"

namespace borvak {

class AudioClip {
 public:
  AudioClip() = default;
  // samples: AUDIO_CHANNELS values a frame, already at AUDIO_SAMPLE_RATE. A trailing half frame is dropped.
  AudioClip(std::string name, std::vector<float> samples);

  // Any rate, mono or stereo: mono is copied to both sides, other rates are resampled linearly.
  // channels must be 1 or 2 and sampleRate positive (a programmer's error otherwise: the clip comes out empty).
  static AudioClip FromInterleaved(std::string name, const std::vector<float>& samples, int channels,
                                   int sampleRate);

  const std::string& Name() const { return _name; }
  std::int64_t Frames() const { return static_cast<std::int64_t>(_samples.size() / AUDIO_CHANNELS); }
  double LengthSeconds() const { return static_cast<double>(Frames()) / AUDIO_SAMPLE_RATE; }
  bool Empty() const { return _samples.empty(); }
  const float* Samples() const { return _samples.data(); }
  const std::vector<float>& SampleVector() const { return _samples; }

 private:
  std::string _name;
  std::vector<float> _samples;
};

struct AudioClipResult {
  bool ok = false;
  std::string error;  // "file: problem" when !ok
  std::shared_ptr<const AudioClip> clip;
};

}  // namespace borvak
