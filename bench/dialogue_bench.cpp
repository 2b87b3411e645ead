// A dialogue scene's whole frame, drawn: the workshop conversation (backdrop, props, two walking characters,
// portraits, name plate, the line revealed letter by letter, option buttons) read at a person's pace, a tap
// every two seconds so most frames are revealing letters. Reports the cost of a frame (mean and the slowest
// one in a hundred; the game's budget is 2 ms) and heap allocations per frame once the scene is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/game_runner.h"
#include "app/options.h"

using namespace borvak;

namespace {

constexpr int FRAMES_PER_SECOND = 60;
constexpr int WARM_FRAMES = 4 * FRAMES_PER_SECOND;  // past the scene's start and the first line
constexpr int MEASURED_FRAMES = 40 * FRAMES_PER_SECOND;

std::string WriteTaps(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "taps.txt").string();
  std::ofstream out(path);
  // On the text box, clear of the option buttons; every few seconds also where the fifth of five option
  // buttons sits, so the questions are answered and the conversation goes on.
  for (int s = 3; s < 60; s += 2) out << s << " tap 270 150\n";
  for (int s = 20; s < 60; s += 6) out << s << ".5 tap 270 509\n";
  return path;
}

void BM_DialogueFrame(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "borvak_dialogue_bench";
  std::vector<double> frameUs;
  std::size_t allocs = 0;
  int allocatingFrames = 0;
  for (auto _ : state) {
    GameRunner runner;
    Options o;
    o.headless = true;
    o.scene = "s_workshop";
    o.dataDir = (dir / "data").string();
    o.inputFile = WriteTaps(dir);
    std::string error;
    if (!runner.Setup(o, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < WARM_FRAMES; ++i) runner.Frame();
    bench::TraceAllocationsFromEnv();
    frameUs.clear();
    frameUs.reserve(MEASURED_FRAMES);
    allocatingFrames = 0;
    const std::size_t before = bench::AllocationCount();
    for (int i = 0; i < MEASURED_FRAMES; ++i) {
      const std::size_t frameStart = bench::AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      runner.Frame();
      frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      if (bench::AllocationCount() != frameStart) {
        ++allocatingFrames;
        bench::MarkTracedFrame(i);
      }
    }
    allocs = bench::AllocationCount() - before;
  }
  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double us : frameUs) sum += us;
  state.counters["us_per_frame"] = sum / static_cast<double>(frameUs.size());
  state.counters["us_p99"] = sorted[sorted.size() * 99 / 100];
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / MEASURED_FRAMES;
  state.counters["allocating_frames"] = allocatingFrames;
  state.counters["frames"] = MEASURED_FRAMES;
}
BENCHMARK(BM_DialogueFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
