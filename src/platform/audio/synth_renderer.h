#pragma once
// Turns a synthesis description into samples, once, at load. Deterministic: the same description renders
// the same clip every time, noise included (it comes from a generator seeded by the description).
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth_description.h"

namespace borvak {

class SynthRenderer {
 public:
  static AudioClip Render(const SynthDescription& description, std::string name);
};

}  // namespace borvak
