// Cost of destroying N root objects in one frame, oldest first and newest
// first (asked for in that order, carried out at the end of the frame): the
// time per object should not grow with N. Making the objects is not timed.
#include "Engine/Core/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

void BM_DestroyRoots(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool oldestFirst = state.range(1) == 0;
  std::vector<GameObject*> objects(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    for (auto& go : objects) go = world->CreateObject("root");
    state.ResumeTiming();
    for (std::size_t i = 0; i < count; ++i) world->Destroy(objects[oldestFirst ? i : count - 1 - i]);
    world->EndOfFrame();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
  state.SetLabel(oldestFirst ? "oldest first" : "newest first");
}

} // namespace

BENCHMARK(BM_DestroyRoots)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"", "newest"})
    ->Unit(benchmark::kMillisecond);
