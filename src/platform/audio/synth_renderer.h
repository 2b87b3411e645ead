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
  // A clip the game plays has no constant offset: pulses swing about their middle, and what is left (a
  // thump's first half-cycle, a noise burst's few values) is taken out after the render (REMOVED). KEPT
  // leaves the waveforms exactly as the oscillators make them, for looking at them.
  enum class Offset { REMOVED, KEPT };

  static AudioClip Render(const SynthDescription& description, std::string name, Offset offset = Offset::REMOVED);
  // The samples alone: Frames(description) stereo frames.
  static std::vector<float> RenderSamples(const SynthDescription& description, Offset offset = Offset::REMOVED);
  // The length Render gives the clip, worked out without rendering it.
  static std::int64_t Frames(const SynthDescription& description);
};

}  // namespace borvak
