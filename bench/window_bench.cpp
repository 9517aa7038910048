// One frame of the demo scene in a 540 x 960 window (events, step, scene,
// retained UI and GUI drawn, frame shown), with and without 4x multisampling,
// and the 50th/95th/99th percentile frame times as counters (ms). Needs a
// display: run it as `xvfb-run -a build/bench/window_bench` for Mesa's
// software renderer.
#include "Engine/Graphics/DemoScene.h"
#include "Engine/Window/FrameTimes.h"
#include "Engine/Window/WindowApp.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
  Engine::WindowOptions options;
  options.fixedDelta = 1.0 / 60.0;
  options.vsync = false;
  options.pace = false;
  options.msaaSamples = static_cast<int>(state.range(0));
  Engine::WindowApp app(options);
  app.runner().SetBuildList({{"Demo", Engine::BuildDemoScene}});
  app.runner().LoadScene(0);
  if (!app.Open()) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  for (int i = 0; i < 30; ++i) app.Frame(); // shaders, buffers and the font texture made
  Engine::FrameTimes times(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    app.Frame();
    times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const Engine::FramePercentiles p = times.Percentiles();
  state.counters["p50_ms"] = p.p50Ms;
  state.counters["p95_ms"] = p.p95Ms;
  state.counters["p99_ms"] = p.p99Ms;
}
BENCHMARK(BM_DemoSceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
