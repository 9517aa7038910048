// One frame in a 540 x 960 window (events, step, scene, retained UI and GUI
// drawn, frame shown) of the engine's demo scene (rope, particles, every UI
// kind) and of the game scene waiting for its first line, with and without
// 4x multisampling; the 50th/95th/99th percentile frame times are counters
// (ms). Needs a display: `xvfb-run -a build/bench/window_bench` measures
// Mesa's software renderer.
#include "Engine/Graphics/DemoScene.h"
#include "Engine/Window/FrameTimes.h"
#include "Engine/Window/WindowApp.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void MeasureFrames(benchmark::State& state, Engine::SceneEntry scene) {
  Engine::WindowOptions options;
  options.fixedDelta = 1.0 / 60.0;
  options.vsync = false;
  options.pace = false;
  options.msaaSamples = static_cast<int>(state.range(0));
  Engine::WindowApp app(options);
  app.runner().SetBuildList({std::move(scene)});
  app.runner().LoadScene(0);
  if (!app.Open()) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  for (int i = 0; i < 30; ++i) app.Frame(); // shaders, buffers and the font texture made
  Engine::FrameTimes times(1 << 15);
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
void BM_DemoSceneFrame(benchmark::State& state) { MeasureFrames(state, {"Demo", Engine::BuildDemoScene}); }
void BM_GameSceneFrame(benchmark::State& state) { MeasureFrames(state, Vexa::GameScene(Vexa::GameConfigPath())); }
BENCHMARK(BM_DemoSceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GameSceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
