// One game-like frame at 540x960: a full-screen background, 150 sprites of 48x48 pixels on screen (half of them
// mirrored, round with transparent corners and a half-transparent shadow) and 20 text labels; its parts; harder
// variants; each full-screen effect and a fade on their own; and a hit frame with flash, shake and the boss's
// desaturation together. As in play, something moves every frame (one sprite, by a hair), so every frame is
// drawn in full; BM_StillFrame is the frame that does not move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "alloc_counter.h"
#include "platform/gfx/colour_kernels.h"
#include "platform/gfx/colour_separation.h"
#include "platform/gfx/resample_kernels.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/shader_registry.h"

namespace borvak {
namespace {

constexpr int SPRITE_COUNT = 150;

// The machine is shared: the fastest repetition is the figure that means something.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
constexpr int LABEL_COUNT = 20;

Sprite MakeBackground() {
  Image img(54, 96);
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const std::uint32_t g = static_cast<std::uint32_t>(90 + ((x / 6 + y / 8) % 2) * 30);
      img.Set(x, y, PackRgba(40, g, 50, 255));
    }
  }
  return Sprite(std::move(img), {0.5f, 0.5f}, 4.8f);  // 11.25 x 20 world units: the whole view
}

// Like the game's palette sprites: a round body with transparent corners and a half-transparent shadow below.
// softEdges instead rings the body with half-transparent pixels, a worst case for blending.
Sprite MakeCritter(bool softEdges) {
  Image img(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const float d = std::hypot(x - 7.5f, y - 7.0f);
      if (d < 7) {
        img.Set(x, y, PackRgba(static_cast<std::uint32_t>(150 + x * 6), 80, static_cast<std::uint32_t>(60 + y * 8), 255));
      } else if (softEdges ? d < 8 : (y == 15 && x >= 3 && x < 13)) {
        img.Set(x, y, PackRgba(20, 20, 20, 110));
      }
    }
  }
  return Sprite(std::move(img), {0.5f, 0.0f}, 16);  // one world unit: 48 pixels at this view
}

struct Scene {
  Renderer renderer;
  OrthoView view;
  Sprite background = MakeBackground();
  Sprite critter;
  DrawList world, ui;
  std::string labels[LABEL_COUNT];

  explicit Scene(bool softEdges = false)
      : view(renderer.MakeView({0, 0}, 10, Color{0.1f, 0.1f, 0.1f, 1})), critter(MakeCritter(softEdges)) {
    for (int i = 0; i < LABEL_COUNT; ++i) labels[i] = "Score " + std::to_string(1000 + i * 137);
  }

  int tick = 0;

  // parts: which of background (1), sprites (2) and labels (4) to draw. still: exactly the last frame again.
  void Submit(int parts = 7, bool still = false) {
    if (!still) ++tick;
    const float nudge = static_cast<float>(tick % 2);  // what moves: the ground, one sprite and one label
    world.Clear();
    SpriteDraw bg;
    bg.sprite = &background;
    bg.order = -1000;
    bg.position.x += nudge * 0.01f;
    if (parts & 1) world.Add(bg);
    for (int i = 0; i < (parts & 2 ? SPRITE_COUNT : 0); ++i) {
      SpriteDraw d;
      d.sprite = &critter;
      d.position = {-5.0f + static_cast<float>((i * 37) % 100) / 10.0f, -9.5f + static_cast<float>((i * 53) % 180) / 10.0f};
      d.scale = {i % 2 ? -1.0f : 1.0f, 1.0f};
      if (i == 0) d.position.x += nudge * 0.01f;
      d.order = -static_cast<int>(d.position.y * 100);
      world.Add(d);
    }
    ui.Clear();
    for (int i = 0; i < (parts & 4 ? LABEL_COUNT : 0); ++i) {
      TextDraw t;
      t.text = labels[i];
      t.style.fontSize = 28;
      t.style.align = TextAlign::CENTER;
      t.box = {static_cast<float>((i % 2) * 270) + (i == 0 ? nudge : 0), static_cast<float>(i * 46), 270, 40};
      ui.Add(std::move(t));
    }
  }
};

void BM_Frame(benchmark::State& state) {
  Scene scene;
  scene.Submit();
  scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &scene.ui, {});  // fills the text cache
  const std::size_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    scene.Submit();
    scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// A screen that stands still (a pause menu over the field): drawn from the frame kept from before.
void BM_StillFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.Submit(7, true);
    scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// Where a frame's time goes: background only (1), sprites only (2), labels only (4).
void BM_FramePart(benchmark::State& state) {
  Scene scene;
  const int parts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    scene.Submit(parts);
    scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FramePart)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_FrameSoftEdges(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Submit();
    scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FrameSoftEdges)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The same frame with every sprite tinted half-transparent: the slowest ordinary path.
void BM_FrameTinted(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.Submit();
    DrawList tinted;
    for (const DrawList::Item* item : scene.world.Sorted()) {
      SpriteDraw d = std::get<SpriteDraw>(*item);
      if (d.sprite == &scene.critter) d.tint = Color{1, 0.5f, 0.5f, 0.5f};
      tinted.Add(d);
    }
    scene.renderer.RenderFrame(scene.view, tinted, nullptr, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FrameTinted)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_ColourSeparation(benchmark::State& state) {
  ShaderRegistry::Reset();
  Scene scene;
  scene.Submit();
  scene.renderer.RenderFrame(scene.view, scene.world, nullptr, nullptr, {});
  Material m(ShaderRegistry::COLOUR_SEPARATION);
  m.SetFloat("_Intensity", 1.0f);
  PostEffectChain chain;
  chain.Add(&m);
  for (auto _ : state) {
    scene.renderer.RunPostEffects(chain);
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_ColourSeparation)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// Every full-screen effect's material at a typical point of its curve: the flash half faded, greyscale, the
// boss's desaturation at its most, a strong shake mid-swing, the dodge zoom at its peak.
Material EffectMaterial(int which) {
  switch (which) {
    case 0: {
      Material m(ColourKernels::WHITENESS);
      m.SetFloat("_Whiteness", 0.5f);
      return m;
    }
    case 1: {
      Material m(ColourKernels::GREYSCALE);
      m.SetFloat("_Brightness", 0.025f);
      return m;
    }
    case 2: {
      Material m(ColourKernels::DESATURATION);
      m.SetFloat("_Desaturation", 0.5f);
      return m;
    }
    case 3: {
      Material m(ResampleKernels::SHAKE);
      m.SetFloat("_ResampleX", 0.025f);
      m.SetFloat("_ResampleY", 0.025f);
      m.SetFloat("_FreqX", 125);
      m.SetFloat("_FreqY", 125);
      m.SetFloat("_Time", 0.03f);
      return m;
    }
    default: {
      Material m(ResampleKernels::DODGE_ZOOM);
      m.SetFloat("_Zoom", 0.25f);
      m.SetFloat("_xDir", 1);
      return m;
    }
  }
}

void BM_ScreenEffect(benchmark::State& state) {
  ShaderRegistry::Reset();
  Scene scene;
  scene.Submit();
  scene.renderer.RenderFrame(scene.view, scene.world, nullptr, nullptr, {});
  const Material m = EffectMaterial(static_cast<int>(state.range(0)));
  ColourKernels::LimitVectorWidth(static_cast<int>(state.range(1)));
  PostEffectChain chain;
  chain.Add(&m);
  scene.renderer.RunPostEffects(chain);  // sizes the chain's scratch frame and the zoom's tables
  for (auto _ : state) {
    scene.renderer.RunPostEffects(chain);
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
  ColourKernels::LimitVectorWidth(8);
  state.SetLabel(m.Shader());
}
// The second argument caps the colour kernels' vector width: 8 the widest there is, 4 SSE2 only.
BENCHMARK(BM_ScreenEffect)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {8}})
    ->ArgsProduct({{0, 1, 2}, {4}})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// A hit during a boss wave: the flash, the strong shake and the desaturation, first alone and then in the
// whole frame.
struct HitShakeBoss {
  Material flash = EffectMaterial(0), desat = EffectMaterial(2), shake = EffectMaterial(3);
  PostEffectChain chain;
  HitShakeBoss() {
    chain.Add(&flash);
    chain.Add(&shake);
    chain.Add(&desat);
  }
};

void BM_HitShakeBossEffects(benchmark::State& state) {
  ShaderRegistry::Reset();
  Scene scene;
  scene.Submit();
  scene.renderer.RenderFrame(scene.view, scene.world, nullptr, nullptr, {});
  HitShakeBoss effects;
  PostEffectChain& chain = effects.chain;
  scene.renderer.RunPostEffects(chain);
  const std::size_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    scene.renderer.RunPostEffects(chain);
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HitShakeBossEffects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_FrameWithHitShakeBoss(benchmark::State& state) {
  ShaderRegistry::Reset();
  Scene scene;
  HitShakeBoss effects;
  for (auto _ : state) {
    scene.Submit();
    scene.renderer.RenderFrame(scene.view, scene.world, &effects.chain, &scene.ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FrameWithHitShakeBoss)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_HalfFade(benchmark::State& state) {
  Renderer renderer;
  const Overlay fade{nullptr, Color::Black(), 0.5f};
  for (auto _ : state) {
    renderer.DrawOverlay(fade);
    benchmark::DoNotOptimize(renderer.Frame().Data());
  }
}
BENCHMARK(BM_HalfFade)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The screens over a finished level: the frame, then two dimming full-screen fills, a banner between them and
// a translucent panel over both, as the statistics sheet draws them.
void BM_FrameUnderStackedFills(benchmark::State& state) {
  Scene scene;
  DrawList ui;
  auto fill = [&](Rect r, Color c) {
    ImageDraw d;
    d.rect = r;
    d.tint = c;
    ui.Add(d);
  };
  fill({0, 0, 540, 960}, Color{0, 0, 0, 0.5f});
  ImageDraw banner;
  banner.sprite = &scene.critter;
  banner.rect = {58, 324, 424, 72};
  ui.Add(banner);
  fill({0, 0, 540, 960}, Color{0, 0, 0, 0.69f});
  fill({40, 120, 460, 640}, Color{0.12f, 0.2f, 0.14f, 0.91f});
  for (auto _ : state) {
    scene.Submit(3);
    scene.renderer.RenderFrame(scene.view, scene.world, nullptr, &ui, {});
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FrameUnderStackedFills)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// Everything a hit frame does: the frame, the effect, a half-opaque fade.
void BM_FrameWithEffectAndFade(benchmark::State& state) {
  ShaderRegistry::Reset();
  Scene scene;
  Material m(ShaderRegistry::COLOUR_SEPARATION);
  m.SetFloat("_Intensity", 1.0f);
  PostEffectChain chain;
  chain.Add(&m);
  const std::vector<Overlay> fade{Overlay{nullptr, Color::Black(), 0.5f}};
  for (auto _ : state) {
    scene.Submit();
    scene.renderer.RenderFrame(scene.view, scene.world, &chain, &scene.ui, fade);
    benchmark::DoNotOptimize(scene.renderer.Frame().Data());
  }
}
BENCHMARK(BM_FrameWithEffectAndFade)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace borvak

BENCHMARK_MAIN();
