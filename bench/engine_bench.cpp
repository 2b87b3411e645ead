// The engine's steady-state costs: a physics step, hook dispatch, routine resumption; and what a pool pays to
// grow by one object, an instance of a shipped template.
// Each steady-state benchmark reports allocations per iteration, which must be 0 once warm.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/registration.h"
#include "platform/assets.h"
#include "platform/entity_template.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/world.h"

using namespace borvak;

namespace {

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// 200 colliders on a lane field, 100 of them moving down and wrapping, like a busy level.
void BM_PhysicsStep200Colliders(benchmark::State& state) {
  RegisterEverything();
  World::Reset();
  World& w = World::Get();
  std::vector<KinematicBody*> moving;
  for (int i = 0; i < 200; ++i) {
    Entity* e = w.CreateEntity("c");
    const float x = -3.5f + static_cast<float>(i % 5) * 1.75f;
    const float y = -10.0f + static_cast<float>(i / 5) * 0.5f;
    e->transform.SetPosition({x, y, 0});
    if (i % 3 == 0) e->AddComponent<CircleCollider>()->radius = 0.4f;
    else e->AddComponent<BoxCollider>()->size = {0.8f, 0.8f};
    if (i % 2 == 0) moving.push_back(e->AddComponent<KinematicBody>());
  }
  PhysicsWorld& physics = w.Physics();
  for (int i = 0; i < 100; ++i) physics.Step();  // warm: buffers at their working size
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (KinematicBody* b : moving) {
      Vec2 p = b->Position();
      p.y -= 0.05f;
      if (p.y < -10) p.y += 20;
      b->MovePosition(p);
    }
    physics.Step();
  }
  ReportAllocations(state, before);
  state.counters["contacts"] = static_cast<double>(physics.ContactCount());
  World::Reset();
}
BENCHMARK(BM_PhysicsStep200Colliders);

class Busy : public Component {
 public:
  int n = 0;
  void OnStep() override { ++n; }
  void OnFrame() override { ++n; }
};

// One frame (first-frame pass, one physics step, frame hooks, routines, destruction) over 2,000 components.
void BM_FrameHookDispatch2000(benchmark::State& state) {
  RegisterEverything();
  World::Reset();
  World& w = World::Get();
  Time::SetStepLength(1.0f / 60);
  for (int i = 0; i < 200; ++i) {
    Entity* e = w.CreateEntity("e");
    for (int j = 0; j < 10; ++j) e->AddComponent<Busy>();
  }
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) w.RunFrame(1.0f / 60);
  ReportAllocations(state, before);
  World::Reset();
}
BENCHMARK(BM_FrameHookDispatch2000);

class Waiter : public Component {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame{};
  }
};

void BM_Resume1000Routines(benchmark::State& state) {
  RegisterEverything();
  World::Reset();
  World& w = World::Get();
  Entity* e = w.CreateEntity("waiters");
  for (int i = 0; i < 1000; ++i) {
    auto* c = e->AddComponent<Waiter>();
    c->StartRoutine(c->Loop());
  }
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) w.RunFrame(1.0f / 60);  // the frame is nearly all routine resumption
  ReportAllocations(state, before);
  World::Reset();
}
BENCHMARK(BM_Resume1000Routines);

}  // namespace

// One instance of a charging animal (the largest template a pool grows by during play), destroyed again at
// the end of each frame.
void BM_InstantiateTemplate(benchmark::State& state) {
  RegisterEverything();
  World::Reset();
  std::string error;
  auto tpl = Assets::Load<EntityTemplate>("borvak", error);
  if (!tpl) {
    state.SkipWithError(error.c_str());
    return;
  }
  World& w = World::Get();
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    Entity* e = w.Instantiate(*tpl, {0, 5, 0});
    benchmark::DoNotOptimize(e);
    Entity::Destroy(e);
    w.RunFrame(1.0f / 60);
  }
  ReportAllocations(state, before);
  World::Reset();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
