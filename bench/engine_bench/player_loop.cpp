// Player loop cost per component against a plain loop over the same
// components (the limit), the cost per component at the margin (the frame
// with N components less the empty frame, measured in the same run), and
// heap allocations per frame in steady state.
// vexa-test: alloc-counter
#include "Engine/Runtime/Runner.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
int g_sink = 0;

struct Ticker : Engine::ComponentOf<Ticker> {
  int ticks = 0;
  void Update() override { g_sink += ++ticks; }
};

// Nanoseconds of one frame with no components: the best of a few batches.
double EmptyFrameNs() {
  Engine::Runner runner;
  runner.StepFrames(3);
  double best = 1e300;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) runner.Step(1.0 / 60.0);
    best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / 2000);
  }
  return best;
}

void BM_PlayerLoop(benchmark::State& state) {
  const double empty = EmptyFrameNs();
  Engine::Runner runner;
  for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("t")->AddComponent<Ticker>();
  runner.StepFrames(3);
  const auto before = VexaTest::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) runner.Step(1.0 / 60.0);
  const double frame = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  state.counters["empty_frame_ns"] = empty;
  if (state.range(0) > 0) state.counters["ns_per_component_at_margin"] = (frame - empty) / static_cast<double>(state.range(0));
  state.counters["allocs_per_frame"] =
      static_cast<double>(VexaTest::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The limit: a plain array of the same components, the same active check and
// the same virtual update, with no engine around it.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Engine::Runner runner;
  std::vector<Engine::Component*> objects;
  for (int i = 0; i < state.range(0); ++i)
    objects.push_back(Engine::GameObject::Create("t")->AddComponent<Ticker>());
  for (auto _ : state)
    for (Engine::Component* o : objects)
      if (o->IsActiveAndEnabled()) o->Update();
  benchmark::DoNotOptimize(g_sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(BM_PlayerLoop)->Arg(0)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);
