// The arcade levels at wave 20, and from wave 30 in the boss phase (the boss's line, its glide and its
// attacks on top of the herd), played by the bot for 70 s of game time with drawing on: the median and the
// 99th percentile of a whole frame (logic and rendering) over the last 60 s, and the heap allocations per
// frame from the level's first second to the end (the goal is none) and how many frames allocated at all.
// The busiest level is the one with the highest median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game_runner.h"
#include "app/options.h"
#include "level/game_manager.h"

using namespace borvak;

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int MEASURED = 60 * FRAMES_PER_SECOND;
constexpr int FIRST_SECOND = FRAMES_PER_SECOND;  // the level is loaded and stocked; play begins
constexpr int WARM_FRAMES = 10 * FRAMES_PER_SECOND;
const char* const LEVELS[] = {"g_jungle", "g_river", "g_grass", "g_cliff"};

void PlayLevel(benchmark::State& state, int startWave, std::uint64_t seed) {
  const char* scene = LEVELS[state.range(0)];
  std::vector<double> frameUs;
  frameUs.reserve(MEASURED);
  std::size_t allocs = 0;
  int allocatingFrames = 0;  // frames that allocated at all: events (a wave starting, a spawn), not every frame
  int wave = 0;
  for (auto _ : state) {
    GameRunner runner;
    Options o;
    o.headless = true;
    o.scene = scene;
    o.autoplay = true;
    o.startWave = startWave;
    o.seed = seed;
    o.dataDir = (std::filesystem::temp_directory_path() / "borvak_busiest_bench").string();
    std::string error;
    if (!runner.Setup(o, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < FIRST_SECOND; ++i) runner.Frame();
    bench::TraceAllocationsFromEnv();
    frameUs.clear();
    const std::size_t before = bench::AllocationCount();
    allocatingFrames = 0;
    for (int i = FIRST_SECOND; i < WARM_FRAMES + MEASURED; ++i) {
      const std::size_t frameStart = bench::AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      runner.Frame();
      const auto t1 = std::chrono::steady_clock::now();
      if (i >= WARM_FRAMES) frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      if (bench::AllocationCount() != frameStart) {
        ++allocatingFrames;
        bench::MarkTracedFrame(i);
      }
    }
    allocs = bench::AllocationCount() - before;
    if (const GameManager* gm = GameManager::instance()) wave = gm->GetCurrentWave();
  }
  std::sort(frameUs.begin(), frameUs.end());
  state.SetLabel(scene);
  state.counters["median_us"] = frameUs[frameUs.size() / 2];
  state.counters["p99_us"] = frameUs[frameUs.size() * 99 / 100];
  const int counted = WARM_FRAMES + MEASURED - FIRST_SECOND;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / counted;
  state.counters["allocating_frames"] = allocatingFrames;
  state.counters["frames"] = counted;
  state.counters["wave_at_end"] = wave;
}

void BM_ArcadeLevelAtWave20(benchmark::State& state) { PlayLevel(state, 20, 1); }
BENCHMARK(BM_ArcadeLevelAtWave20)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// A seed with which the bot lives through the minute on the three herd levels, so the frames measured are
// the boss phase's and not a game-over screen's.
void BM_ArcadeLevelInBossPhase(benchmark::State& state) { PlayLevel(state, 30, 2); }
BENCHMARK(BM_ArcadeLevelInBossPhase)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
