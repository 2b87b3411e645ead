// A whole headless level: the jungle played by the bot for ten minutes of game time, drawn and not drawn.
// Reports how many times faster than real time it runs and the cost of a frame (both after 20 s), and the
// heap allocations per frame from the level's first second to the end (the goal is none) and how many
// frames allocated at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "app/game_runner.h"
#include "app/options.h"
#include "level/game_manager.h"

using namespace borvak;

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int TEN_MINUTES = 10 * 60 * FRAMES_PER_SECOND;
constexpr int FIRST_SECOND = FRAMES_PER_SECOND;  // the level is loaded and stocked; play begins
constexpr int WARM_FRAMES = 20 * FRAMES_PER_SECOND;

bool StartLevel(GameRunner& runner, bool render) {
  Options o;
  o.headless = true;
  o.scene = "g_jungle";
  o.autoplay = true;
  o.noRender = !render;
  o.dataDir = (std::filesystem::temp_directory_path() / "borvak_level_bench").string();
  std::string error;
  if (!runner.Setup(o, error)) {
    std::fprintf(stderr, "level bench: %s\n", error.c_str());
    return false;
  }
  return true;
}

void BM_LevelTenMinutes(benchmark::State& state) {
  const bool render = state.range(0) != 0;
  double seconds = 0;
  std::size_t allocs = 0;
  int allocatingFrames = 0;  // frames that allocated at all: events (a wave starting, a spawn), not every frame
  int wave = 0;
  for (auto _ : state) {
    GameRunner runner;
    if (!StartLevel(runner, render)) {
      state.SkipWithError("setup failed");
      return;
    }
    for (int i = 0; i < FIRST_SECOND; ++i) runner.Frame();
    bench::TraceAllocationsFromEnv();
    const std::size_t before = bench::AllocationCount();
    allocatingFrames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = FIRST_SECOND; i < TEN_MINUTES; ++i) {
      if (i == WARM_FRAMES) t0 = std::chrono::steady_clock::now();
      const std::size_t frameStart = bench::AllocationCount();
      runner.Frame();
      if (bench::AllocationCount() != frameStart) {
        ++allocatingFrames;
        bench::MarkTracedFrame(i);
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocs = bench::AllocationCount() - before;
    if (const GameManager* gm = GameManager::instance()) wave = gm->GetCurrentWave();
  }
  const int timed = TEN_MINUTES - WARM_FRAMES;
  const int counted = TEN_MINUTES - FIRST_SECOND;
  state.counters["x_realtime"] = (timed / static_cast<double>(FRAMES_PER_SECOND)) / seconds;
  state.counters["us_per_frame"] = seconds * 1e6 / timed;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / counted;
  state.counters["allocating_frames"] = allocatingFrames;
  state.counters["frames"] = counted;
  state.counters["waves"] = wave;
}
BENCHMARK(BM_LevelTenMinutes)->Arg(1)->Arg(0)->ArgName("render")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
