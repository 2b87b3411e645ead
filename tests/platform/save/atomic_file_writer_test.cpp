#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/save/atomic_file_writer.h"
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

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.Ok()); }
  test::ScratchDir dir;
};

TEST_F(AtomicFileTest, CommitReplacesAndAbortKeepsTheOldFile) {
  auto target = dir / "f.bin";
  ASSERT_TRUE(WriteWholeFile(target, Text("old content")).ok);

  {
    AtomicFileWriter w;
    ASSERT_TRUE(w.Open(target).ok);
    ASSERT_TRUE(w.Write(Text("new")).ok);
    EXPECT_TRUE(FileExists(w.TempPath()));
    w.Abort();
    EXPECT_FALSE(FileExists(AtomicFileWriter::TempPathFor(target)));
  }
  {
    AtomicFileWriter w;  // dropped without Commit
    ASSERT_TRUE(w.Open(target).ok);
    ASSERT_TRUE(w.Write(Text("new")).ok);
  }
  EXPECT_EQ(ReadWholeFile(target).bytes, Text("old content"));
  EXPECT_FALSE(FileExists(AtomicFileWriter::TempPathFor(target)));

  // A temporary left by a crash is overwritten, never appended to.
  ASSERT_TRUE(WriteWholeFile(AtomicFileWriter::TempPathFor(target), Text("stale stale stale stale")).ok);
  AtomicFileWriter w;
  ASSERT_TRUE(w.Open(target).ok);
  ASSERT_TRUE(w.Write(Text("ne")).ok);
  ASSERT_TRUE(w.Write(Text("w")).ok);
  FileResult c = w.Commit();
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(ReadWholeFile(target).bytes, Text("new"));  // shorter than the old file: nothing left behind
  EXPECT_FALSE(FileExists(AtomicFileWriter::TempPathFor(target)));
  EXPECT_FALSE(w.Commit().ok);
  EXPECT_FALSE(w.Write(Text("x")).ok);
}

// Whatever was planted under the temporary name is removed, never written through or waited on: a link to
// a file elsewhere keeps that file as it was, a FIFO with no reader does not block.
TEST_F(AtomicFileTest, APlantedTemporaryIsNeverFollowed) {
  const auto target = dir / "data.borvak";
  const auto temp = AtomicFileWriter::TempPathFor(target);
  const auto outside = dir / "elsewhere.txt";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to a file elsewhere", [&] { std::filesystem::create_symlink(outside, temp); }},
      {"a dangling link", [&] { std::filesystem::create_symlink(dir / "nowhere", temp); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }},
      {"a stale file", [&] { ASSERT_TRUE(WriteWholeFile(temp, Text("stale and longer")).ok); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteWholeFile(outside, Text("not yours")).ok);
    c.plant();
    ASSERT_TRUE(WriteWholeFile(target, Text("saved")).ok);
    EXPECT_EQ(ReadWholeFile(target).bytes, Text("saved"));
    EXPECT_EQ(ReadWholeFile(outside).bytes, Text("not yours"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  }
  // A folder in the way cannot be removed: the write fails, saying so, and the target is left alone.
  std::filesystem::create_directory(temp);
  const FileResult r = WriteWholeFile(target, Text("again"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("data.borvak.tmp"), std::string::npos) << r.error;
  EXPECT_EQ(ReadWholeFile(target).bytes, Text("saved"));
}

TEST_F(AtomicFileTest, FileErrorsAreValuesNamingThePath) {
  struct Case {
    const char* name;
    FileResult result;
    const char* reason;
  };
  auto missingDir = dir / "nope/f.bin";
  const std::vector<Case> cases = {
      {"write into a missing directory", WriteWholeFile(missingDir, Text("x")), "nope/f.bin.tmp"},
      {"copy a missing file", CopyWholeFile(dir / "absent", dir / "copy"), "absent"},
      {"read a missing file", {ReadWholeFile(dir / "absent").ok, ReadWholeFile(dir / "absent").error}, "absent"},
      {"read a directory", {ReadWholeFile(dir.Path()).ok, ReadWholeFile(dir.Path()).error}, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.result.ok);
    EXPECT_NE(c.result.error.find(c.reason), std::string::npos) << c.result.error;
  }
  EXPECT_FALSE(FileExists(dir / "copy"));
  EXPECT_FALSE(FileExists(dir.Path()));

  auto big = dir / "big.bin";
  ASSERT_TRUE(WriteWholeFile(big, Bytes(1000, 7)).ok);
  FileReadResult limited = ReadWholeFile(big, 999);
  EXPECT_FALSE(limited.ok);
  EXPECT_NE(limited.error.find("more than the limit of 999"), std::string::npos) << limited.error;
  EXPECT_TRUE(ReadWholeFile(big, 1000).ok);

  auto empty = dir / "empty.bin";
  ASSERT_TRUE(WriteWholeFile(empty, {}).ok);
  FileReadResult none = ReadWholeFile(empty);
  EXPECT_TRUE(none.ok);
  EXPECT_TRUE(none.bytes.empty());
}

TEST_F(AtomicFileTest, CopyMakesTheBackupAndTheBadFileKeeper) {
  auto data = dir / "data.borvak";
  ASSERT_TRUE(WriteWholeFile(data, Text("record v2")).ok);
  ASSERT_TRUE(WriteWholeFile(dir / "backup.borvak", Text("an older and longer record")).ok);
  ASSERT_TRUE(CopyWholeFile(data, dir / "backup.borvak").ok);
  ASSERT_TRUE(CopyWholeFile(data, dir / "data.borvak.bad").ok);
  EXPECT_EQ(ReadWholeFile(dir / "backup.borvak").bytes, Text("record v2"));
  EXPECT_EQ(ReadWholeFile(dir / "data.borvak.bad").bytes, Text("record v2"));
  EXPECT_TRUE(FileExists(data));
}

// Keeping a file aside reads none of it, so its size does not matter; what is kept is the content at that
// moment, also once the file itself has been replaced by a save. A stale keeper is replaced whole.
TEST_F(AtomicFileTest, KeepAsideKeepsAFileOfAnySizeAsItWas) {
  auto data = dir / "data.borvak";
  auto bad = dir / "data.borvak.bad";
  Bytes big(CONTENT_FILE_LIMIT + 1, 0x5a);
  big.front() = 1;
  ASSERT_TRUE(WriteWholeFile(data, big).ok);
  ASSERT_TRUE(WriteWholeFile(bad, Text("an older failure")).ok);
  ASSERT_TRUE(WriteWholeFile(AtomicFileWriter::TempPathFor(bad), Text("stale")).ok);
  const FileResult kept = KeepAside(data, bad);
  ASSERT_TRUE(kept.ok) << kept.error;
  ASSERT_TRUE(WriteWholeFile(data, Text("the next save")).ok);
  EXPECT_EQ(ReadWholeFile(bad, big.size()).bytes, big);
  EXPECT_EQ(ReadWholeFile(data).bytes, Text("the next save"));
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(bad)));
  // The copy in pieces, used where there are no links, gives the same.
  ASSERT_TRUE(WriteWholeFile(data, big).ok);
  ASSERT_TRUE(CopyWholeFile(data, dir / "copy").ok);
  EXPECT_EQ(ReadWholeFile(dir / "copy", big.size()).bytes, big);
}

// A child saves in a loop and is killed at random moments; the file must always read back whole.
TEST_F(AtomicFileTest, SurvivesBeingKilledMidSave) {
  const NrbfSchema schema = test::SampleSaveSchema();
  const std::string_view password = "crash-pass1";
  const auto target = dir / "data.borvak";
  // The seed goes into the record itself, so the reader can tell which save it got.
  auto recordFor = [&](int32_t seed) {
    NrbfRecord record = test::SampleSaveRecord(schema, seed);
    record.values[1] = seed;
    return record;
  };
  auto saveRecord = [&](int32_t seed) {
    Bytes stream = NrbfWriteRecord(schema, recordFor(seed)).bytes;
    SaveSaltResult salt = GenerateSaveSalt();
    SaveFileWriter writer;
    FileResult r = writer.Begin(target, password, 1, salt.salt);
    for (std::size_t at = 0; r.ok && at < stream.size(); at += SAVE_WRITE_CHUNK_BYTES)
      r = writer.WritePiece(std::span(stream).subspan(at, std::min(SAVE_WRITE_CHUNK_BYTES, stream.size() - at)));
    if (r.ok) r = writer.Finish();
    return r.ok;
  };
  ASSERT_TRUE(saveRecord(0));

  std::mt19937 rng(12345);
  int32_t lastSeed = 0;
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    int32_t firstSeed = 1000000 * (round + 1);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // Bounded, in case the parent is gone: about ten seconds of saving at most.
      auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      for (int32_t seed = firstSeed; std::chrono::steady_clock::now() < stop; ++seed) {
        if (!saveRecord(seed)) _exit(2);
        if (seed == firstSeed) {
          char one = 1;
          if (write(ready[1], &one, 1) != 1) _exit(3);
        }
      }
      _exit(0);
    }
    close(ready[1]);
    char one = 0;
    ASSERT_EQ(read(ready[0], &one, 1), 1) << "child did not complete its first save";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with status " << status;

    FileReadResult file = ReadWholeFile(target);
    ASSERT_TRUE(file.ok) << file.error;
    SaveFileParseResult parsed = ParseSaveFile(password, file.bytes);
    ASSERT_TRUE(parsed.ok) << "after kill " << round << ": " << parsed.error;
    NrbfReadResult r = NrbfReadRecord(schema, parsed.body);
    ASSERT_TRUE(r.ok) << "after kill " << round << ": " << r.error;
    // It is one of this child's completed saves, never an older one.
    int32_t seed = std::get<int32_t>(r.record.values[1]);
    ASSERT_GE(seed, firstSeed);
    ASSERT_EQ(r.record, recordFor(seed));
    ASSERT_GT(seed, lastSeed);
    lastSeed = seed;
  }
}

}  // namespace
}  // namespace borvak
