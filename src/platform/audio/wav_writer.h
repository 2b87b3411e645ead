#pragma once
// Writes what the mixer plays to a 16-bit stereo WAV at AUDIO_SAMPLE_RATE, block by block, so a long
// headless run never holds its whole sound in memory. The header goes out first with empty sizes; Close
// patches them. A file that is never closed still has a valid header, only claiming no samples.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/audio_clip.h"

namespace borvak {

struct WavWriteResult {
  bool ok = false;
  std::string error;  // "file: problem" when !ok
};

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  WavWriteResult Open(const std::string& path);
  // Interleaved stereo floats; values beyond -1..1 are clamped.
  WavWriteResult Write(const float* interleavedStereo, int frames);
  WavWriteResult Close();
  bool IsOpen() const { return _file != nullptr; }
  std::int64_t FramesWritten() const { return _frames; }

  static WavWriteResult WriteClip(const AudioClip& clip, const std::string& path);

 private:
  WavWriteResult Fail(const std::string& why);

  std::FILE* _file = nullptr;
  std::string _path;
  std::int64_t _frames = 0;
};

}  // namespace borvak
