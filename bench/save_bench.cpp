// One full save (serialise, encrypt, atomic write with fsync) and one full load (read, decrypt,
// deserialise) of a record shaped like the game's, plus the two pieces that dominate them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../tests/platform/save/save_sample_schema.h"
#include "alloc_counter.h"
#include "platform/save/file_io.h"
#include "platform/save/nrbf_reader.h"
#include "platform/save/nrbf_writer.h"
#include "platform/save/save_file.h"
#include "platform/save/save_file_writer.h"

namespace {

using namespace borvak;

constexpr std::string_view PASSWORD = "bench-pass1";

// A fresh scratch folder for one benchmark run, removed with everything in it when the object goes
// out of scope.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvak_save_bench_XXXXXX").string();
    // mkdtemp fills in the six X's inside pattern itself and returns null on failure, so path
    // stays empty unless the folder was really made.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    // An empty path means no folder was made, so there is nothing to remove; the error_code
    // overload reports a failed removal without throwing from the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// Serialises the record in full first, then feeds it to the writer piece by piece under a new salt
// for each call. The first failing step ends the save and makes the result false.
bool SerialSave(const NrbfSchema& schema, const NrbfRecord& record, const std::filesystem::path& target) {
  NrbfWriteResult stream = NrbfWriteRecord(schema, record);
  SaveSaltResult salt = GenerateSaveSalt();
  if (!stream.ok || !salt.ok) return false;
  SaveFileWriter writer;
  FileResult r = writer.Begin(target, PASSWORD, 1, salt.salt);
  // Only a view: stream owns the bytes and must outlive the loop.
  std::span<const uint8_t> bytes = stream.bytes;
  // The last piece may be short: with a chunk of 4, 10 bytes go out as 4, 4 and 2. A failed Begin
  // or WritePiece stops the loop through r.ok.
  for (std::size_t at = 0; r.ok && at < bytes.size(); at += SAVE_WRITE_CHUNK_BYTES)
    r = writer.WritePiece(bytes.subspan(at, std::min(SAVE_WRITE_CHUNK_BYTES, bytes.size() - at)));
  if (r.ok) r = writer.Finish();
  return r.ok;
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
  // kAvgIterations divides by the iteration count, so 5000 new allocations over 1000 iterations
  // show as 5.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_SaveSerial(benchmark::State& state) {
  BenchDir dir;
  NrbfSchema schema = test::SampleSaveSchema();
  NrbfRecord record = test::SampleSaveRecord(schema);
  auto target = dir.path / "data.borvak";
  // Read after the schema and record are built, so their allocations are not counted.
  std::size_t before = bench::AllocationCount();
  for (auto _ : state)
    if (!SerialSave(schema, record, target)) state.SkipWithError("save failed");
  ReportAllocations(state, before);
}
BENCHMARK(BM_SaveSerial)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  BenchDir dir;
  NrbfSchema schema = test::SampleSaveSchema();
  auto target = dir.path / "data.borvak";
  // The file is written once, outside the timed loop; only reading it back is measured.
  if (!SerialSave(schema, test::SampleSaveRecord(schema), target)) state.SkipWithError("save failed");
  std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    FileReadResult file = ReadWholeFile(target);
    SaveFileParseResult parsed = ParseSaveFile(PASSWORD, file.bytes);
    NrbfReadResult r = NrbfReadRecord(schema, parsed.body);
    if (!r.ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(r);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_DeriveSaveKey(benchmark::State& state) {
  SaveSalt salt = {1, 2, 3, 4, 5, 6, 7, 8};
  for (auto _ : state) {
    CipherKeyResult key = DeriveSaveKey(PASSWORD, salt);
    // Keeps the compiler from dropping a result that nothing else reads.
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_DeriveSaveKey)->Unit(benchmark::kMicrosecond);

void BM_SerialiseRecord(benchmark::State& state) {
  NrbfSchema schema = test::SampleSaveSchema();
  NrbfRecord record = test::SampleSaveRecord(schema);
  std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    NrbfWriteResult w = NrbfWriteRecord(schema, record);
    benchmark::DoNotOptimize(w);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_SerialiseRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
