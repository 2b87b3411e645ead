/*
 * Checks reading and writing of WAV files by building them byte by byte in memory and by sending
 * samples through a temporary file. The small builders nest: the Put functions append raw fields,
 * FmtChunk and Chunk wrap them with a tag and a size, and Riff joins the chunks under the outer
 * header. The resulting bytes go to WavReader::Parse, whose clip is compared as interleaved left
 * and right floats. Broken inputs start from the same builders with one thing changed, so an error
 * message can be tied to its cause. The writer tests go through a real file and read it back with
 * the reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/wav_reader.h"
#include "platform/audio/wav_writer.h"

namespace borvak {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, as WAV fields are little-endian: 0xFFFE becomes FE FF. The casts
// drop everything above bit 15, which lets Put32 pass its whole value for the lower half.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v);
  Put16(b, v >> 16);
}
// Copies exactly four bytes, so a tag must have four characters; that is why "fmt " keeps its
// trailing space.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults describe a valid mono 16-bit format, so a test changes only the field it is about.
struct FmtFields {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
  std::int32_t blockAlign = -1;  // -1: the right value
};

Bytes FmtChunk(const FmtFields& f) {
  Bytes c;
  PutTag(c, "fmt ");
  Put32(c, 16);
  // Two 16-bit channels give 2 * 16 / 8 = 4 bytes a frame. An override goes into the byte rate as
  // well, so the two fields agree with each other even when the align is wrong.
  const std::uint16_t align = f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign)
                                                : static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Put16(c, f.tag);
  Put16(c, f.channels);
  Put32(c, f.rate);
  Put32(c, f.rate * align);
  Put16(c, align);
  Put16(c, f.bits);
  return c;
}

// The size field holds the body's own length, without the pad byte that keeps the next chunk on an
// even offset. A 3-byte body is stored with size 3 but takes 8 + 3 + 1 = 12 bytes.
Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes c;
  PutTag(c, tag);
  Put32(c, static_cast<std::uint32_t>(body.size()));
  c.insert(c.end(), body.begin(), body.end());
  if (body.size() % 2) c.push_back(0);
  return c;
}

// The outer size counts the "WAVE" tag and the chunks but not the 8 bytes of "RIFF" and the size
// itself.
Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Going through int16 and then uint16 keeps the two's complement bits: -32768 becomes 0x8000,
// stored as 00 80.
Bytes Pcm16(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  return b;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("borvak_wav_test_" + name)).string();
}

TEST(WavReader, ReadsSixteenBitStereoAndEightBitMono) {
  FmtFields stereo;
  stereo.channels = 2;
  const auto a = WavReader::Parse(Riff({FmtChunk(stereo), Chunk("data", Pcm16({16384, -32768, 0, 32767}))}), "a.wav");
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.clip->Name(), "a");
  ASSERT_EQ(a.clip->Frames(), 2);
  // Samples are divided by 32768, so 16384 gives 0.5 and -32768 exactly -1, while the largest
  // positive value stays just below 1.
  const std::vector<float> expected = {0.5f, -1.0f, 0.0f, 32767.0f / 32768.0f};
  EXPECT_EQ(a.clip->SampleVector(), expected);

  FmtFields mono8;
  mono8.bits = 8;
  // 8-bit WAV is unsigned around 128; the odd-sized data chunk is followed by a pad byte and another chunk.
  const auto b = WavReader::Parse(Riff({FmtChunk(mono8), Chunk("data", {0, 128, 255}), Chunk("LIST", {1, 2})}), "b.wav");
  ASSERT_TRUE(b.ok) << b.error;
  // Each mono sample appears twice, once per side: 0 gives (0 - 128) / 128 = -1, 128 gives 0 and
  // 255 gives 127 / 128.
  const std::vector<float> expected8 = {-1, -1, 0, 0, 127.0f / 128, 127.0f / 128};
  EXPECT_EQ(b.clip->SampleVector(), expected8);
}

TEST(WavReader, ReadsExtensibleFormatWithPcmSubFormat) {
  Bytes fmt;
  PutTag(fmt, "fmt ");
  // The 16 basic bytes, the 2-byte extension size and the 22 bytes of extension make 40.
  Put32(fmt, 40);
  Put16(fmt, 0xFFFE);
  Put16(fmt, 1);
  Put32(fmt, 44100);
  // The byte rate: 44100 frames of 2 bytes each.
  Put32(fmt, 88200);
  Put16(fmt, 2);
  Put16(fmt, 16);
  Put16(fmt, 22);  // extension size
  Put16(fmt, 16);  // valid bits
  Put32(fmt, 4);   // channel mask
  Put16(fmt, 1);   // sub-format: PCM, then the rest of the GUID
  const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  fmt.insert(fmt.end(), rest, rest + 14);
  const auto r = WavReader::Parse(Riff({fmt, Chunk("data", Pcm16({-16384}))}), "ext.wav");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.clip->SampleVector(), (std::vector<float>{-0.5f, -0.5f}));
}

// Files written by another tool: resampled to 44.1 kHz with the length kept and the tone's shape intact.
TEST(WavReader, ResamplesOtherRatesToTheMixRate) {
  struct Case {
    const char* file;
    std::int64_t frames;  // 0.1 s at 22050 and 0.05 s at 48000, at 44100
    float peak;           // the files hold a half-scale sine
  };
  for (const Case& c : {Case{"tone_22050_mono_u8.wav", 4410, 0.5f}, Case{"tone_48000_left_s16.wav", 2205, 0.5f}}) {
    SCOPED_TRACE(c.file);
    const auto r = WavReader::LoadFile(std::string(BORVAK_TEST_DATA) + "/audio/" + c.file);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.clip->Frames(), c.frames);
    float leftPeak = 0.0f;
    float rightPeak = 0.0f;
    // The peak of each side is taken separately, so a tone that leaked into the silent side or
    // went missing from one would show.
    for (std::int64_t f = 0; f < r.clip->Frames(); ++f) {
      leftPeak = std::max(leftPeak, std::fabs(r.clip->Samples()[f * 2]));
      rightPeak = std::max(rightPeak, std::fabs(r.clip->Samples()[f * 2 + 1]));
    }
    EXPECT_NEAR(leftPeak, c.peak, 0.02f);
    const bool mono = std::string(c.file).find("mono") != std::string::npos;
    EXPECT_NEAR(rightPeak, mono ? c.peak : 0.0f, 0.02f);  // mono goes to both sides; the stereo file is left only
  }
}

TEST(WavReader, RejectsBrokenAndUnsupportedFiles) {
  const Bytes data = Chunk("data", Pcm16({1, 2, 3, 4}));
  const Bytes good = Riff({FmtChunk({}), data});
  auto truncated = good;
  // The header still states the full size, so the last three bytes are claimed but absent.
  truncated.resize(truncated.size() - 3);
  auto dataTooLong = good;
  // The file ends with 8 bytes of samples, and the 4-byte size sits just before them. In this
  // 52-byte file its low byte is at 40, in the chunk that starts at byte 36.
  dataTooLong[good.size() - 8 - 4] = 200;  // the data chunk's size byte
  auto riffTooSmall = good;
  // A size of 2 cannot even hold the "WAVE" tag. The two upper size bytes are already 0 in so
  // short a file.
  riffTooSmall[4] = 2;
  riffTooSmall[5] = 0;
  Bytes shortFmt = Chunk("fmt ", {1, 0, 1, 0});
  FmtFields f24;
  f24.bits = 24;
  FmtFields three;
  three.channels = 3;
  FmtFields floatTag;
  floatTag.tag = 3;
  floatTag.bits = 32;
  FmtFields badAlign;
  // Mono 16-bit frames take 2 bytes, so 3 contradicts the other fields.
  badAlign.blockAlign = 3;
  FmtFields noRate;
  noRate.rate = 0;
  // Stereo frames take 4 bytes; the three samples paired with this format make 6, one frame and a
  // half.
  FmtFields stereo;
  stereo.channels = 2;

  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "not a WAV file"},
      {"not riff", Bytes(64, 'x'), "not a WAV file"},
      {"truncated", truncated, "truncated"},
      {"chunk size past the end", dataTooLong, "chunk 'data' at byte 36 claims 200 bytes, only 8 remain"},
      {"riff size too small", riffTooSmall, "too small"},
      {"fmt too short", Riff({shortFmt, data}), "'fmt ' chunk is 4 bytes"},
      {"no fmt", Riff({data}), "no 'fmt ' chunk"},
      {"no data", Riff({FmtChunk({})}), "no 'data' chunk"},
      {"24 bit", Riff({FmtChunk(f24), data}), "unsupported sample size 24 bits"},
      {"3 channels", Riff({FmtChunk(three), data}), "unsupported channel count 3"},
      {"float samples", Riff({FmtChunk(floatTag), data}), "unsupported format tag 3"},
      {"block align", Riff({FmtChunk(badAlign), data}), "block align 3"},
      {"rate 0", Riff({FmtChunk(noRate), data}), "bad sample rate 0"},
      {"half a frame", Riff({FmtChunk(stereo), Chunk("data", Pcm16({1, 2, 3}))}), "not a whole number of frames"},
  };
  // The unchanged file has to parse, or the failures below would prove nothing about the change
  // each case makes.
  ASSERT_TRUE(WavReader::Parse(good, "good.wav").ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = WavReader::Parse(c.bytes, "broken.wav");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.clip, nullptr);
    // A result of 0 from rfind with position 0 means the message starts with the file name.
    EXPECT_EQ(r.error.rfind("broken.wav: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  const auto missing = WavReader::LoadFile("/nonexistent/borvak.wav");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "/nonexistent/borvak.wav: cannot open the file (No such file or directory)");
}

TEST(WavWriter, StreamsBlocksAndRoundTripsThroughTheReader) {
  const std::string path = TempPath("stream.wav");
  std::vector<float> samples;
  // Odd indices are the right channel. Its different gain and sign make swapped channels show up
  // in the comparison.
  for (int i = 0; i < 3000; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.01f) * (i % 2 ? 0.5f : -0.25f));
  samples[0] = 1.5f;  // out of range: clamped
  samples[1] = -2.0f;

  WavWriter writer;
  ASSERT_TRUE(writer.Open(path).ok);
  // Uneven blocks, larger than the writer's own buffer too.
  ASSERT_TRUE(writer.Write(samples.data(), 7).ok);
  // Pointers advance in floats but lengths count frames: 7 frames end at float 14, 1307 more end
  // at 14 + 2614 = 2628, and the last 186 end at 3000.
  ASSERT_TRUE(writer.Write(samples.data() + 14, 1307).ok);
  ASSERT_TRUE(writer.Write(samples.data() + 2628, 186).ok);
  EXPECT_EQ(writer.FramesWritten(), 1500);
  ASSERT_TRUE(writer.Close().ok);
  EXPECT_FALSE(writer.IsOpen());

  // A 44-byte header, then 4 bytes for each stereo 16-bit frame.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 1500u * 4u);
  const auto r = WavReader::LoadFile(path);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.clip->Frames(), 1500);
  EXPECT_NEAR(r.clip->Samples()[0], 1.0f, 1e-4f);
  EXPECT_NEAR(r.clip->Samples()[1], -1.0f, 1e-4f);
  // The first frame was clamped and is checked above. The tolerance for the rest is one 16-bit
  // step.
  for (std::size_t i = 2; i < samples.size(); ++i) {
    ASSERT_NEAR(r.clip->Samples()[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << i;
  }
  std::filesystem::remove(path);
}

TEST(WavWriter, UnclosedFileHasAValidEmptyHeaderAndBadPathsAreErrors) {
  const std::string path = TempPath("unclosed.wav");
  {
    WavWriter writer;
    ASSERT_TRUE(writer.Open(path).ok);
    // The writer is still open here, so this passes only if Open has already put a complete header
    // into the file.
    const auto r = WavReader::LoadFile(path);  // as a crashed run would leave it before any block
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.clip->Frames(), 0);
  }
  // Removed only after the block has ended and the writer in it is gone.
  std::filesystem::remove(path);

  WavWriter writer;
  const auto open = writer.Open("/nonexistent/dir/out.wav");
  EXPECT_FALSE(open.ok);
  // Only the start is compared, which leaves the rest of the message free.
  EXPECT_EQ(open.error.rfind("/nonexistent/dir/out.wav: cannot create file", 0), 0u) << open.error;
  const float frame[2] = {0, 0};
  // After a failed Open the writer must report an error for a block rather than take it.
  EXPECT_FALSE(writer.Write(frame, 1).ok);
}

}  // namespace
}  // namespace borvak
