#pragma once
// Reads RIFF/WAVE files: integer PCM, 8 or 16 bits, mono or stereo, any rate (resampled to
// AUDIO_SAMPLE_RATE). A broken or unsupported file is an error value naming the file and the reason.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace borvak {

class WavReader {
 public:
  // The clip is named after the file's stem.
  static AudioClipResult LoadFile(const std::string& path);
  // sourceName stands for the file in messages and gives the clip its name.
  static AudioClipResult Parse(std::span<const std::uint8_t> bytes, std::string_view sourceName);
};

}  // namespace borvak
