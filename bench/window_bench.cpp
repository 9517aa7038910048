// A whole frame in a 540 x 960 window, demo scene and game scene, with and
// without 4x multisampling; p50/p95/p99 times of the frames drawn as counters
// (ms). Run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving=true so that both multisampling
// settings alternate in one run. Needs a display:
// `tests/with-display.sh build/bench/window_bench` measures Mesa's llvmpipe.
#include "Engine/Graphics/DemoScene.h"
#include "Engine/Window/FrameTimes.h"
#include "Engine/Window/WindowApp.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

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
    const std::int64_t drawn = app.frameCount();
    const auto start = std::chrono::steady_clock::now();
    app.Frame();
    const auto end = std::chrono::steady_clock::now();
    if (app.frameCount() == drawn) { // the app has stopped: a frame that draws nothing is no frame
      state.SkipWithError("the app stopped before the measurement ended");
      break;
    }
    times.Add(std::chrono::duration<double>(end - start).count());
  }
  const Engine::FramePercentiles p = times.Percentiles();
  state.counters["p50_ms"] = p.p50Ms;
  state.counters["p95_ms"] = p.p95Ms;
  state.counters["p99_ms"] = p.p99Ms;
}
void BM_DemoSceneFrame(benchmark::State& state) { MeasureFrames(state, {"Demo", Engine::BuildDemoScene}); }
void BM_GameSceneFrame(benchmark::State& state) { MeasureFrames(state, Vexa::GameScene(Vexa::GameConfigPath())); }
BENCHMARK(BM_DemoSceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneFrame)->ArgName("msaa")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
