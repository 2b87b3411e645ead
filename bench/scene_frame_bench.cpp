// Whole frames (logic and drawing) of every shipped scene as it opens, and of the screens at the end of a
// level: the game-over sequence and the statistics sheet of the jungle played by the bot to its end. For each,
// the median and the 99th percentile of a frame and of its drawing alone. The goal is no scene whose median
// frame passes 0.35 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "level/game_manager.h"
#include "platform/assets.h"
#include "platform/entity_template.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/world.h"

using namespace borvak;

namespace {

constexpr int FRAMES_PER_SECOND = 60;
using Clock = std::chrono::steady_clock;

struct Timings {
  std::vector<double> frameUs, drawUs;
  double drawThisFrame = 0;
};

std::filesystem::path Scratch() { return std::filesystem::temp_directory_path() / "borvak_scene_frame_bench"; }

bool Start(GameRunner& runner, const std::string& scene, bool draw, Timings& t, std::string& error,
           int startWave = 1, const std::string& input = {}) {
  Options o;
  o.headless = true;
  o.scene = scene;
  o.autoplay = true;
  o.seed = 1;
  o.noRender = !draw;
  o.startWave = startWave;
  o.dataDir = (Scratch() / "data").string();
  std::filesystem::remove_all(o.dataDir);
  if (!input.empty()) {
    std::filesystem::create_directories(Scratch());
    o.inputFile = (Scratch() / "input.txt").string();
    std::ofstream(o.inputFile) << input;
  }
  if (!runner.Setup(o, error)) return false;
  World::Get().render = [&t] {
    const auto t0 = Clock::now();
    RenderSystem::RenderFrame();
    t.drawThisFrame = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  return true;
}

void Measure(GameRunner& runner, Timings& t, int frames) {
  for (int i = 0; i < frames; ++i) {
    t.drawThisFrame = 0;
    const auto t0 = Clock::now();
    runner.Frame();
    t.frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    t.drawUs.push_back(t.drawThisFrame);
  }
}

double At(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * q))];
}

void Report(benchmark::State& state, const Timings& t) {
  state.counters["median_us"] = At(t.frameUs, 0.5);
  state.counters["p99_us"] = At(t.frameUs, 0.99);
  state.counters["draw_median_us"] = At(t.drawUs, 0.5);
  state.counters["draw_p99_us"] = At(t.drawUs, 0.99);
}

std::vector<std::string> SceneList() {
  nlohmann::json list;
  std::string error;
  std::vector<std::string> names;
  if (!ReadJsonFile((Assets::Root() / "scenes" / "scene_list.json").string(), list, error)) return names;
  for (const auto& n : list["scenes"]) names.push_back(n.get<std::string>());
  return names;
}

// Each scene from its start: the first second warms up, the next five are measured.
void BM_SceneOpening(benchmark::State& state) {
  const std::string scene = SceneList().at(static_cast<std::size_t>(state.range(0)));
  Timings t;
  for (auto _ : state) {
    GameRunner runner;
    std::string error;
    t = {};
    if (!Start(runner, scene, true, t, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < FRAMES_PER_SECOND; ++i) runner.Frame();
    t.frameUs.clear();
    t.drawUs.clear();
    Measure(runner, t, 5 * FRAMES_PER_SECOND);
  }
  state.SetLabel(scene);
  Report(state, t);
}
BENCHMARK(BM_SceneOpening)->DenseRange(0, static_cast<int>(SceneList().size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The jungle to its game over, undrawn (the bot loses it near 283 s with seed 1), then drawn: the game-over
// sequence (0), and the statistics sheet that follows it (1).
void BM_LevelEnd(benchmark::State& state) {
  const bool sheet = state.range(0) == 1;
  Timings t;
  for (auto _ : state) {
    GameRunner runner;
    std::string error;
    t = {};
    if (!Start(runner, "g_jungle", false, t, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    int guard = 0;
    while (!(GameManager::instance() && GameManager::instance()->IsGameOver()) && ++guard < 30 * 60 * FRAMES_PER_SECOND)
      runner.Frame();
    Screen::SetDrawingEnabled(true);
    // The sequence takes its first 2.9 s; the sheet shows from about 3 s on.
    if (sheet) {
      for (int i = 0; i < 4 * FRAMES_PER_SECOND; ++i) runner.Frame();
      t.frameUs.clear();
      t.drawUs.clear();
      Measure(runner, t, 10 * FRAMES_PER_SECOND);
    } else {
      Measure(runner, t, 170);
    }
  }
  state.SetLabel(sheet ? "stats sheet" : "game over");
  Report(state, t);
}
BENCHMARK(BM_LevelEnd)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pause menu over the jungle at wave 20: the world stands still behind it.
void BM_Paused(benchmark::State& state) {
  Timings t;
  for (auto _ : state) {
    GameRunner runner;
    std::string error;
    t = {};
    if (!Start(runner, "g_jungle", true, t, error, 20, "12 tap-on ButtonPause\n")) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 13 * FRAMES_PER_SECOND; ++i) runner.Frame();
    t.frameUs.clear();
    t.drawUs.clear();
    Measure(runner, t, 5 * FRAMES_PER_SECOND);
  }
  Report(state, t);
}
BENCHMARK(BM_Paused)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
