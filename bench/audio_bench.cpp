// Rendering the shipped sound descriptions (assets/sounds/*.json): each clip on its own and all of them, as a
// launch that synthesised everything up front would; and a mixer block of eight playing sources.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/synth_parser.h"
#include "platform/audio/synth_renderer.h"

namespace borvak {
namespace {

// Other work on the machine only adds time, so the least of the repetitions is the steadiest
// figure. The list must not be empty, since the result is dereferenced.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Described {
  std::string name;
  SynthDescription description;
};

// Loaded on the first call and shared by reference from then on. Files with another extension, or
// that fail to parse, are left out.
const std::vector<Described>& ShippedSounds() {
  static const std::vector<Described> sounds = [] {
    std::vector<Described> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BORVAK_ASSET_DIR) / "sounds")) {
      if (entry.path().extension() != ".json") continue;
      auto parsed = SynthParser::LoadFile(entry.path().string());
      if (parsed.ok) out.push_back({entry.path().stem().string(), std::move(parsed.description)});
    }
    // Directory iteration has no set order; sorting by name keeps a benchmark's index on the same
    // sound from run to run.
    std::sort(out.begin(), out.end(), [](const Described& a, const Described& b) { return a.name < b.name; });
    return out;
  }();
  return sounds;
}

void BM_RenderAllShippedSounds(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    // Starts again each pass, so the counter shows the length of one full set rather than a sum
    // over iterations.
    seconds = 0;
    for (const Described& d : ShippedSounds()) {
      const AudioClip clip = SynthRenderer::Render(d.description, d.name);
      seconds += clip.LengthSeconds();
      benchmark::DoNotOptimize(clip.Samples());
    }
  }
  state.counters["clips"] = static_cast<double>(ShippedSounds().size());
  state.counters["sound_seconds"] = seconds;
}
BENCHMARK(BM_RenderAllShippedSounds)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_RenderShippedSound(benchmark::State& state) {
  const Described& d = ShippedSounds()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    const AudioClip clip = SynthRenderer::Render(d.description, d.name);
    benchmark::DoNotOptimize(clip.Samples());
  }
  state.SetLabel(d.name);
}
// The range is evaluated while benchmarks register, before main runs, so the sound files are
// already parsed by then. Twelve sounds would give indices 0 to 11.
BENCHMARK(BM_RenderShippedSound)
    ->DenseRange(0, static_cast<int>(ShippedSounds().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// One device block (1024 frames) of eight sources playing long clips, two of them ramping their volume.
void BM_MixBlockEightSources(benchmark::State& state) {
  AudioMixer mixer;
  std::vector<float> samples(static_cast<std::size_t>(AUDIO_SAMPLE_RATE) * 2 * 4);
  // A repeatable pattern between -0.5 and 0.495: sample 0 is -0.5, sample 1 is 37 / 200 - 0.5 =
  // -0.315.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * 37) % 200) / 200.0f - 0.5f;
  auto clip = std::make_shared<const AudioClip>("block", samples);
  std::vector<AudioSourceId> ids;
  for (int i = 0; i < 8; ++i) {
    ids.push_back(mixer.CreateSource());
    mixer.SetClip(ids.back(), clip);
    // Looping keeps all eight sources busy however many blocks the benchmark runs.
    mixer.SetLoop(ids.back(), true);
    mixer.Play(ids.back());
  }
  std::vector<float> out(1024 * 2);
  float volume = 1.0f;
  for (auto _ : state) {
    // From 1.0 this goes to 0.4, then 0.9, then 0.4 again, so the first source gets a new volume
    // before every block and the second gets the complement, 0.6 or 0.1.
    volume = volume > 0.5f ? 0.4f : 0.9f;
    mixer.SetVolume(ids[0], volume);
    mixer.SetVolume(ids[1], 1.0f - volume);
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixBlockEightSources)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace borvak

BENCHMARK_MAIN();
