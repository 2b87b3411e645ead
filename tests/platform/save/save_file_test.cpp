/*
 * Checks the save file as a whole: an 8-byte salt, a 4-byte version and the encrypted record
 * stream. The fixture serialises one sample record, Build wraps it into file bytes in memory, and
 * ReadBack takes such bytes through parsing and decryption to the record again. Damaged, shortened
 * and extended copies go through the same path. The last test writes the file to disk in pieces
 * and compares it with what Build returns for the same salt.
 */
#include <gtest/gtest.h>

#include "platform/save/file_io.h"
#include "platform/save/nrbf_reader.h"
#include "platform/save/nrbf_writer.h"
#include "platform/save/save_file.h"
#include "platform/save/save_file_writer.h"
#include "platform/save/save_sample_schema.h"
#include "platform/save/scratch_dir.h"

namespace borvak {
namespace {

using Bytes = std::vector<uint8_t>;

// Salts are fixed so that two builds can be compared byte for byte. A random salt would change the
// key, and with it the whole ciphertext, on each run.
constexpr std::string_view PASSWORD = "test-pass11";
constexpr SaveSalt SALT_A = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr SaveSalt SALT_B = {8, 7, 6, 5, 4, 3, 2, 1};

class SaveFileTest : public ::testing::Test {
 protected:
  // These three depend on each other and are initialised in the order they are declared, so schema
  // must stay before record and both before stream.
  NrbfSchema schema = test::SampleSaveSchema();
  NrbfRecord record = test::SampleSaveRecord(schema);
  Bytes stream = NrbfWriteRecord(schema, record).bytes;

  Bytes Build(const SaveSalt& salt, int32_t version = 1) {
    SaveFileBuildResult b = BuildSaveFile(PASSWORD, version, stream, salt);
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns bytes.
    // After a failure here the test goes on with whatever the result holds.
    EXPECT_TRUE(b.ok) << b.error;
    return b.bytes;
  }

  // The whole read path the game runs: header, decryption, deserialisation.
  NrbfReadResult ReadBack(std::span<const uint8_t> file, std::string_view password = PASSWORD) {
    SaveFileParseResult p = ParseSaveFile(password, file);
    // The parse error is handed on in the reader's result type, so a test can check one error text
    // whichever stage refused the file.
    if (!p.ok) return {false, p.error, {}, 0};
    return NrbfReadRecord(schema, p.body);
  }
};

TEST_F(SaveFileTest, LayoutIsSaltThenVersionThenPaddedCiphertext) {
  // Four different bytes make the order visible: 0x01020304 must be stored as 04 03 02 01.
  Bytes file = Build(SALT_A, 0x01020304);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), Bytes(SALT_A.begin(), SALT_A.end()));
  EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 12), (Bytes{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(file.size(), SAVE_HEADER_LENGTH + Cfb128PaddedLength(stream.size()));

  SaveFileParseResult p = ParseSaveFile(PASSWORD, file);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.version, 0x01020304);
  Bytes expected = stream;
  expected.resize(Cfb128PaddedLength(stream.size()), 0);
  EXPECT_EQ(p.body, expected);  // padding reaches the caller
  NrbfReadResult r = NrbfReadRecord(schema, p.body);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record, record);
}

TEST_F(SaveFileTest, NewSaltGivesADifferentFileOfTheSameLength) {
  Bytes a = Build(SALT_A), b = Build(SALT_B);
  EXPECT_EQ(a.size(), b.size());
  // Starts behind the 12-byte header. The salts differ anyway, so comparing whole files would not
  // show that the salt changes the encrypted body.
  EXPECT_NE(Bytes(a.begin() + 12, a.end()), Bytes(b.begin() + 12, b.end()));
  EXPECT_EQ(ReadBack(a).record, record);
  EXPECT_EQ(ReadBack(b).record, record);

  SaveSaltResult s1 = GenerateSaveSalt(), s2 = GenerateSaveSalt();
  ASSERT_TRUE(s1.ok && s2.ok);
  EXPECT_NE(s1.salt, s2.salt);
}

TEST_F(SaveFileTest, BodyLengthRuleHoldsForEveryRemainder) {
  for (std::size_t n : {std::size_t{0}, std::size_t{16}, std::size_t{31}, std::size_t{32}, std::size_t{33}}) {
    SCOPED_TRACE(n);
    SaveFileBuildResult b = BuildSaveFile(PASSWORD, 1, Bytes(n, 0xAB), SALT_A);
    ASSERT_TRUE(b.ok);
    // Integer division rounds up to whole blocks: 31 bytes give 46 / 16 = 2 blocks and a file of
    // 44 bytes, 33 give 3 blocks and 60 bytes. An empty body leaves just the header.
    EXPECT_EQ(b.bytes.size(), 12 + (n + 15) / 16 * 16);
  }
}

TEST_F(SaveFileTest, DamagedFilesEndAsErrors) {
  const Bytes good = Build(SALT_A);
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;
  };
  Bytes wrongLength = good;
  wrongLength.push_back(0);
  // The cases fail at different stages. A bare header has a body of zero blocks, which decrypts to
  // nothing, so it is the deserialiser that refuses it. Removing the last block keeps the length a
  // multiple of 16 but cuts off the end of the stream, as padding is at most 15 bytes.
  const std::vector<Case> cases = {
      {"empty", {}, "shorter than its 12-byte header"},
      {"part of the header", Bytes(good.begin(), good.begin() + 11), "shorter than its 12-byte header"},
      {"header only", Bytes(good.begin(), good.begin() + 12), "stream ends inside the serialisation header"},
      {"body not whole blocks", wrongLength, "not a multiple of 16"},
      {"last block missing", Bytes(good.begin(), good.end() - 16), "stream ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NrbfReadResult r = ReadBack(c.file);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  EXPECT_FALSE(ReadBack(good, "test-pass12").ok);  // wrong key: garbage, caught by the deserialiser

  SaveFileParseResult tooShortBody = ParseSaveFile(PASSWORD, wrongLength);
  EXPECT_TRUE(tooShortBody.headerOk);  // the version is still known to the caller
  EXPECT_EQ(tooShortBody.version, 1);

  // An extra block after the record is padding to the reader, as a file written over a longer one.
  Bytes longer = good;
  // These bytes decrypt to something other than zeros. The file still reads, because the
  // deserialiser stops at the end marker and does not look at what follows.
  longer.insert(longer.end(), 16, 0x5A);
  EXPECT_TRUE(ReadBack(longer).ok);

  for (std::size_t n = 0; n < good.size(); ++n) ASSERT_FALSE(ReadBack(std::span(good.data(), n)).ok) << n;
}

// Undetected damage to member values is the record's validity code's job; here every flip must end
// cleanly, and flips in the salt or in the first blocks (which hold the stream's structure) must fail.
TEST_F(SaveFileTest, EveryBitFlipEndsCleanly) {
  const Bytes good = Build(SALT_A);
  for (std::size_t byte = 0; byte < good.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes damaged = good;
      // In CFB mode a flipped ciphertext bit flips the same bit of its own block and garbles the
      // next block, so one flip usually damages more than one value.
      damaged[byte] ^= static_cast<uint8_t>(1 << bit);
      NrbfReadResult r = ReadBack(damaged);
      // Covers bytes 0 to 7, where a flip changes the derived key, and bytes 12 to 43, the first
      // two blocks. The version in bytes 8 to 11 is left out because ReadBack does not look at it,
      // so a flip there need not fail.
      bool structural = byte < SAVE_SALT_LENGTH || (byte >= SAVE_HEADER_LENGTH && byte < SAVE_HEADER_LENGTH + 32);
      if (structural) {
        ASSERT_FALSE(r.ok) << "byte " << byte << " bit " << bit;
      }
      if (!r.ok) {
        ASSERT_FALSE(r.error.empty());
      }
    }
  }
}

TEST_F(SaveFileTest, PiecewiseWriterProducesTheSameFile) {
  test::ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  auto target = dir / "data.borvak";
  SaveFileWriter writer;
  ASSERT_TRUE(writer.Begin(target, PASSWORD, 1, SALT_B).ok);
  // The last piece is usually shorter than a chunk, hence the minimum. Going past the end with
  // subspan would be undefined.
  for (std::size_t at = 0; at < stream.size(); at += SAVE_WRITE_CHUNK_BYTES)
    ASSERT_TRUE(writer.WritePiece(std::span(stream).subspan(at, std::min(SAVE_WRITE_CHUNK_BYTES, stream.size() - at))).ok);
  EXPECT_FALSE(FileExists(target));  // nothing replaced before Finish
  FileResult done = writer.Finish();
  ASSERT_TRUE(done.ok) << done.error;
  FileReadResult onDisk = ReadWholeFile(target);
  ASSERT_TRUE(onDisk.ok);
  // With the same salt, password and version the pieces must give the same bytes as the one-shot
  // build, padding included.
  EXPECT_EQ(onDisk.bytes, Build(SALT_B));

  // Abandoned half way: the previous file stays.
  {
    SaveFileWriter abandoned;
    // A different salt is used so that any bytes from this attempt reaching the target would show
    // in the comparison below. The writer is destroyed at the closing brace without Finish.
    ASSERT_TRUE(abandoned.Begin(target, PASSWORD, 1, SALT_A).ok);
    ASSERT_TRUE(abandoned.WritePiece(std::span(stream).first(100)).ok);
  }
  EXPECT_EQ(ReadWholeFile(target).bytes, Build(SALT_B));

  SaveFileWriter nowhere;
  // Begin already opens the temporary file beside the target, so a missing folder is reported here
  // and not at Finish. After a failed Begin the writer must refuse pieces as well.
  FileResult bad = nowhere.Begin(dir / "missing/data.borvak", PASSWORD, 1, SALT_A);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("missing/data.borvak.tmp"), std::string::npos) << bad.error;
  EXPECT_FALSE(nowhere.WritePiece(stream).ok);
}

}  // namespace
}  // namespace borvak
