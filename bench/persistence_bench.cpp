// One serial save and one serial load through StatManager: the synchronous paths used for story progress
// and at quit (the background routines do the same work one piece a frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "persistence/stat_manager.h"
#include "platform/data_dir.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace {

using namespace borvak;

// Gives each benchmark a fresh world with one StatManager, its data directory pointed at a
// temporary one for as long as the object lives.
class BenchStats {
 public:
  BenchStats() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvak_persist_bench_XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real directory name only once
    // the call has succeeded.
    if (mkdtemp(pattern.data())) _path = pattern;
    DataDir::Set(_path);
    World::Reset();
    stats = World::Get().CreateEntity("Stats")->AddComponent<StatManager>();
    while (stats->IsDiskBusy()) World::Get().RunFrame(1.0f / 60);
    // Filled in only after the disk work has finished, so that start-up loading cannot overwrite
    // these values.
    stats->sd.storyProgression = 12;
    stats->sd.scrapCollected = 4321;
    stats->sd.highScores = {1, 2, 3, 4, 5, 6};
  }
  ~BenchStats() {
    // The world is reset while its directory still exists. Passing an error_code keeps a failed
    // removal from throwing out of the destructor.
    World::Reset();
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  StatManager* stats = nullptr;

 private:
  std::string _path;
};

void BM_StatManagerSerialSave(benchmark::State& state) {
  BenchStats b;
  // Read after the fixture is built, so its set-up allocations stay out of the average.
  std::size_t before = bench::AllocationCount();
  for (auto _ : state) b.stats->SerialSave(StatManager::DATA_FILE_NAME);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatManagerSerialSave)->Unit(benchmark::kMicrosecond);

void BM_StatManagerSerialLoad(benchmark::State& state) {
  BenchStats b;
  // The new directory needs a file to load; writing it before the count is read keeps the save out
  // of the result.
  b.stats->SerialSave(StatManager::DATA_FILE_NAME);
  std::size_t before = bench::AllocationCount();
  for (auto _ : state)
    if (!b.stats->PopulateFromSavedSerial(StatManager::DATA_FILE_NAME)) state.SkipWithError("load failed");
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatManagerSerialLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
