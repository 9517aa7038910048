// Player loop cost per component against a plain loop over the same
// components (the limit), and heap allocations per frame in steady state.
// vexa-test: alloc-counter
#include "Engine/Runtime/Runner.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
int g_sink = 0;

struct Ticker : Engine::ComponentOf<Ticker> {
  int ticks = 0;
  void Update() override { g_sink += ++ticks; }
};

void BM_PlayerLoop(benchmark::State& state) {
  Engine::Runner runner;
  for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("t")->AddComponent<Ticker>();
  runner.StepFrames(3);
  const auto before = VexaTest::AllocationCount();
  for (auto _ : state) runner.Step(1.0 / 60.0);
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

BENCHMARK(BM_PlayerLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);
