/*
 * Streams stereo floats to disk as 16-bit PCM behind a fixed 44-byte header. Open, repeated Write
 * calls and Close share the file handle, the path used in messages and the frame count, from which
 * Close works out the final sizes. An error in writing closes the file and clears the handle,
 * after which Write answers "not open". WriteClip runs the whole sequence for one clip.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstring>

namespace borvak {
namespace {

constexpr int HEADER_BYTES = 44;
constexpr int BYTES_PER_FRAME = AUDIO_CHANNELS * 2;
// The RIFF size field is 32 bits.
constexpr std::int64_t MAX_DATA_BYTES = 0xFFFFFFFFll - (HEADER_BYTES - 8);
constexpr int BLOCK_FRAMES = 1024;

void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

// The RIFF size leaves out its own first 8 bytes but counts the other 36 of the header: 400 data
// bytes give 436 and 400, no data gives 36 and 0.
std::array<std::uint8_t, HEADER_BYTES> Header(std::uint32_t dataBytes) {
  std::array<std::uint8_t, HEADER_BYTES> h{};
  std::memcpy(h.data(), "RIFF", 4);
  Put32(h.data() + 4, dataBytes + HEADER_BYTES - 8);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h.data() + 16, 16);
  Put16(h.data() + 20, 1);  // integer PCM
  Put16(h.data() + 22, AUDIO_CHANNELS);
  Put32(h.data() + 24, AUDIO_SAMPLE_RATE);
  Put32(h.data() + 28, AUDIO_SAMPLE_RATE * BYTES_PER_FRAME);
  Put16(h.data() + 32, BYTES_PER_FRAME);
  Put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h.data() + 40, dataBytes);
  return h;
}

}  // namespace

// Finishes a file still open, but the result is lost; call Close directly to learn of a failure.
WavWriter::~WavWriter() { Close(); }

WavWriteResult WavWriter::Fail(const std::string& why) {
  if (_file) std::fclose(_file);
  _file = nullptr;
  return {false, _path + ": " + why};
}

WavWriteResult WavWriter::Open(const std::string& path) {
  // Finishes an earlier file first, while _path and _frames still describe it.
  Close();
  _path = path;
  _frames = 0;
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) return {false, path + ": cannot create file: " + std::strerror(errno)};
  const auto header = Header(0);
  // Flushed at once so that a run which dies before Close still leaves a readable file.
  if (std::fwrite(header.data(), 1, header.size(), _file) != header.size() || std::fflush(_file) != 0) {
    return Fail("write failed");
  }
  return {true, ""};
}

WavWriteResult WavWriter::Write(const float* interleavedStereo, int frames) {
  if (!_file) return {false, _path + ": not open"};
  if (frames <= 0) return {true, ""};
  // Tested before this call writes anything; it also keeps the cast to 32 bits in Close lossless.
  if ((_frames + frames) * BYTES_PER_FRAME > MAX_DATA_BYTES) return Fail("too long for a WAV file");
  std::array<std::uint8_t, BLOCK_FRAMES * BYTES_PER_FRAME> block;
  for (int done = 0; done < frames;) {
    // The fixed block avoids an allocation however large the call: 2500 frames go out as 1024,
    // 1024 and 452.
    const int n = std::min(BLOCK_FRAMES, frames - done);
    const float* in = interleavedStereo + static_cast<std::ptrdiff_t>(done) * AUDIO_CHANNELS;
    for (int i = 0; i < n * AUDIO_CHANNELS; ++i) {
      const float v = std::clamp(in[i], -1.0f, 1.0f);
      // Scaling by 32767 keeps 1.0 within int16_t: 1.0 gives 32767, -1.0 gives -32767, and 0.5
      // gives 16384, as lround rounds halves away from zero.
      const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
      Put16(block.data() + i * 2, static_cast<std::uint16_t>(s));
    }
    const auto bytes = static_cast<std::size_t>(n) * BYTES_PER_FRAME;
    if (std::fwrite(block.data(), 1, bytes, _file) != bytes) return Fail("write failed");
    done += n;
  }
  _frames += frames;
  return {true, ""};
}

WavWriteResult WavWriter::Close() {
  if (!_file) return {true, ""};
  const auto header = Header(static_cast<std::uint32_t>(_frames * BYTES_PER_FRAME));
  if (std::fseek(_file, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), _file) != header.size()) {
    return Fail("cannot patch the header");
  }
  // Closing flushes what is still buffered, so a full disk may show only here. The handle is dead
  // even on failure and is cleared either way.
  const bool flushed = std::fclose(_file) == 0;
  _file = nullptr;
  if (!flushed) return {false, _path + ": write failed on close"};
  return {true, ""};
}

WavWriteResult WavWriter::WriteClip(const AudioClip& clip, const std::string& path) {
  WavWriter writer;
  if (auto r = writer.Open(path); !r.ok) return r;
  if (auto r = writer.Write(clip.Samples(), static_cast<int>(clip.Frames())); !r.ok) return r;
  return writer.Close();
}

}  // namespace borvak
