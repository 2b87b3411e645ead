#pragma once
// Turns a synthesis description into samples. Deterministic: the same description renders
// the same clip every time, noise included (it comes from a generator seeded by the description).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth_description.h"

namespace borvak {

class SynthRenderer {
 public:
  static AudioClip Render(const SynthDescription& description, std::string name);
  // The samples alone: Frames(description) stereo frames.
  static std::vector<float> RenderSamples(const SynthDescription& description);
  // The length Render gives the clip, worked out without rendering it.
  static std::int64_t Frames(const SynthDescription& description);
};

}  // namespace borvak
