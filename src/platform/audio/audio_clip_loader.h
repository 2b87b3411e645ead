#pragma once
// One way in for every clip the game loads: recorded (.wav, read at once) or described (.json, rendered when
// first mixed; see AudioClip).
// Clips are named after the file's stem.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace borvak {

class AudioClipLoader {
 public:
  static AudioClipResult LoadFile(const std::string& path);
  // A synthesis description held in memory; sourceName stands for the file in messages.
  static AudioClipResult ParseSynth(std::string_view text, std::string_view sourceName);
  // folder/name.json, else folder/name.wav; an error when neither exists.
  static AudioClipResult LoadNamed(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace borvak
