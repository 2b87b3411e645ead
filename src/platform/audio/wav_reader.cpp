/*
 * Decodes a WAV image held in memory into an AudioClip. LoadFile reads the bytes and hands them to
 * Parse, which checks the outer header, walks the chunk list once to note the format and the
 * sample bytes, then validates the two together and converts the samples to floats. The checks on
 * the format values wait until the walk is over, because the two chunks may come in either order.
 * No state outlives a call, and a failure returns a null clip.
 */
#include "platform/audio/wav_reader.h"

#include <filesystem>
#include <vector>

#include "platform/file_reader.h"

namespace borvak {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Far beyond any sound we ship; a bigger rate is a corrupt header, not a recording.
constexpr std::uint32_t MAX_RATE = 384000;

// Fields are little-endian and put together byte by byte, so neither the host's byte order nor
// alignment matters: 0x44 0xAC gives 0xAC44, which is 44100. The caller makes sure the bytes are
// there.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}
// A damaged tag can hold any byte, so what is not printable ASCII shows as '?' in the message.
std::string TagText(const std::uint8_t* p) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
  return s;
}

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

}  // namespace

AudioClipResult WavReader::LoadFile(const std::string& path) {
  FileReadResult file = ReadWholeFile(path, MEDIA_FILE_LIMIT);
  if (!file.ok) return {false, file.error, nullptr};
  return Parse(file.bytes, ShownPath(path));
}

AudioClipResult WavReader::Parse(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
  auto fail = [&](const std::string& why) {
    return AudioClipResult{false, std::string(sourceName) + ": " + why, nullptr};
  };
  if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
    return fail("not a WAV file (no RIFF/WAVE header)");
  }
  // Held in 64 bits so that adding the 8 header bytes cannot wrap when the field is near its
  // 32-bit limit.
  const std::uint64_t riffSize = U32(bytes.data() + 4);
  // The size counts the four bytes of the WAVE tag, so 4 is the least it can be; end is then 12
  // and the walk finds no chunk.
  if (riffSize < 4) return fail("RIFF size " + std::to_string(riffSize) + " is too small");
  if (riffSize + 8 > bytes.size()) {
    return fail("truncated: RIFF header claims " + std::to_string(riffSize + 8) + " bytes, the file has " +
                std::to_string(bytes.size()));
  }
  // Trailing bytes after the RIFF chunk are ignored; some tools append metadata there.
  const std::size_t end = static_cast<std::size_t>(riffSize + 8);

  bool haveFormat = false;
  Format fmt;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and end the walk without an error. A 5-byte
  // chunk at 12 has its body at 20 and the next header at 26. Unknown chunks are stepped over; a
  // repeated 'fmt ' or 'data' replaces the earlier one.
  while (at + 8 <= end) {
    const std::uint8_t* head = bytes.data() + at;
    const std::uint64_t size = U32(head + 4);
    const std::size_t body = at + 8;
    // Past this check the whole body lies inside the file, so the fixed offsets below need only
    // the chunk's own size tested.
    if (body + size > end) {
      return fail("chunk '" + TagText(head) + "' at byte " + std::to_string(at) + " claims " +
                  std::to_string(size) + " bytes, only " + std::to_string(end - body) + " remain");
    }
    if (Tag(head, "fmt ")) {
      if (size < 16) return fail("'fmt ' chunk is " + std::to_string(size) + " bytes, needs at least 16");
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t tag = U16(f);
      if (tag == FORMAT_EXTENSIBLE) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return fail("extensible 'fmt ' chunk is " + std::to_string(size) + " bytes, needs 40");
        tag = U16(f + 24);
      }
      if (tag != FORMAT_PCM) {
        return fail("unsupported format tag " + std::to_string(tag) + " (only integer PCM is read)");
      }
      fmt.channels = U16(f + 2);
      fmt.rate = U32(f + 4);
      fmt.blockAlign = U16(f + 12);
      fmt.bits = U16(f + 14);
      haveFormat = true;
    } else if (Tag(head, "data")) {
      data = bytes.subspan(body, static_cast<std::size_t>(size));
      // A flag, not a test for an empty span: a 'data' chunk of size 0 is accepted and gives no
      // samples.
      haveData = true;
    }
    // Chunks are padded to an even length.
    at = body + static_cast<std::size_t>(size) + static_cast<std::size_t>(size & 1);
  }
  if (!haveFormat) return fail("no 'fmt ' chunk");
  if (!haveData) return fail("no 'data' chunk");
  if (fmt.channels != 1 && fmt.channels != 2) {
    return fail("unsupported channel count " + std::to_string(fmt.channels) + " (mono or stereo only)");
  }
  if (fmt.bits != 8 && fmt.bits != 16) {
    return fail("unsupported sample size " + std::to_string(fmt.bits) + " bits (8 or 16 only)");
  }
  if (fmt.rate == 0 || fmt.rate > MAX_RATE) return fail("bad sample rate " + std::to_string(fmt.rate));
  const std::size_t bytesPerSample = fmt.bits / 8;
  // 16-bit stereo must give 2 * 2 = 4. With bits and channels already limited, a match also proves
  // blockAlign non-zero for the remainder below.
  if (fmt.blockAlign != bytesPerSample * fmt.channels) {
    return fail("block align " + std::to_string(fmt.blockAlign) + " does not match " +
                std::to_string(fmt.channels) + " channels of " + std::to_string(fmt.bits) + " bits");
  }
  if (data.size() % fmt.blockAlign != 0) {
    return fail("'data' chunk size " + std::to_string(data.size()) + " is not a whole number of frames");
  }

  // One float per channel, not per frame: 400 bytes of 16-bit stereo are 100 frames and 200
  // floats.
  std::vector<float> samples(data.size() / bytesPerSample);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (fmt.bits == 8) {
      // 0 becomes -1, 128 becomes 0 and 255 becomes 127/128.
      samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
    } else {
      // The cast to int16_t brings the sign back: 0x8000 is -32768 and becomes -1, while 32767
      // stays just below 1.
      samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data.data() + i * 2))) / 32768.0f;
    }
  }
  const std::string name = std::filesystem::path(std::string(sourceName)).stem().string();
  auto clip = std::make_shared<const AudioClip>(
      AudioClip::FromInterleaved(name, samples, fmt.channels, static_cast<int>(fmt.rate)));
  return {true, "", clip};
}

}  // namespace borvak
