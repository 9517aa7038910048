// vexa-test: alloc-counter
// One whole level headless (plant, drag, drop, three-second check) in
// simulated seconds per wall second; the physics of that same run alone,
// replayed from a recording of its world (the limit); heap allocations per
// frame while idle in Playing, while Checking, and while dragging.
#include "Engine/Runtime/Runner.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Physics/PhysicsReplay.h"
#include "Engine/Random/Random.h"
#include "Framework/Controllers.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/GameController.h"
#include "Game/Scene/GameScene.h"
#include "support/AllocCounter.h"
#include "support/ReplayDifferences.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace Vexa;

namespace {

const std::string kConfig = std::string(VEXA_SOURCE_DIR) + "/assets/GameConfig.json";
constexpr double kFrame = 1.0 / 60.0;

// Level 31 played with the solver's winning layout: 3 lines, then the check.
AutoplayRunResult PlayLevel31(std::function<bool(Engine::Runner&)> afterLoad = {},
                              std::function<void()> beforeQuit = {}) {
  AutoplayOptions options;
  options.firstLevel = options.lastLevel = 31;
  options.replay = {{31, {3, 0}}};
  options.aimError = 0; // the layout once, as planned
  Pool::Set<PlayerSecret>(std::make_shared<PlayerSecret>());
  return RunAutoplay(options, kConfig, 100000, 7, {}, {}, std::move(afterLoad), {}, std::move(beforeQuit));
}

void BM_LevelSimulation(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto run = PlayLevel31();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += static_cast<double>(run.frames) * kFrame;
    if (run.levels.empty() || !run.levels[0].won) state.SkipWithError("level 31 was not won");
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
}

// The physics of that very run alone: the level played once through the game
// with its physics world recording every call (outside the measure), then the
// log replayed into a fresh world per iteration, making and freeing the world
// included. Before measuring, the replay must end on the game's own floats.
void BM_WorldStepOnly(benchmark::State& state) {
  using namespace Engine;
  PhysicsRecording log;
  std::vector<std::string> differences;
  Runner* played = nullptr;
  const auto run = PlayLevel31(
      [&](Runner& runner) {
        played = &runner;
        runner.physics().world().StartRecording();
        return true;
      },
      [&] {
        PhysicsWorld& world = played->physics().world();
        log = world.StopRecording();
        PhysicsReplay check(log);
        check.Run();
        differences = VexaTest::ReplayDifferences(world, check);
      });
  if (run.levels.empty() || !run.levels[0].won) return state.SkipWithError("level 31 was not won");
  if (!differences.empty()) return state.SkipWithError(("the replay differs: " + differences[0]).c_str());
  const double seconds = log.SimulatedSeconds();
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      PhysicsReplay replay(log);
      replay.Run();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += seconds;
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["calls"] = static_cast<double>(log.calls.size());
  state.counters["steps"] = static_cast<double>(log.Steps());
}

// Frames of the real scene with a given state reached first; counts the heap
// allocations of the measured frames.
struct Scene {
  std::unique_ptr<Engine::Runner> runner;
  std::shared_ptr<Engine::ScriptedInputSource> input;
  GameController* game = nullptr;
  Scene() {
    Engine::Random::InitState(7);
    runner = std::make_unique<Engine::Runner>();
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    Pool::Set<PlayerSecret>(std::make_shared<PlayerSecret>());
    _BaseController::PlayerData()->level = 31;
    runner->SetBuildList({GameScene(kConfig)});
    runner->LoadScene(0);
    runner->StepFrames(30, kFrame);
    game = Controllers::Get<GameController>();
  }
  Engine::Vec2 Screen(Engine::Vec3 p) const {
    const Engine::Vec3 s = _BaseController::GamePlay()->mainCamera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
};

void CountFrames(benchmark::State& state, Scene& scene, const std::function<void()>& perFrame) {
  std::int64_t allocations = 0, frames = 0;
  for (int warm = 0; warm < 60; ++warm) { // first uses of texts and scratch buffers
    if (perFrame) perFrame();
    scene.runner->Step(kFrame);
  }
  for (auto _ : state) {
    if (perFrame) perFrame();
    VexaTest::AllocationScope scope;
    scene.runner->Step(kFrame);
    allocations += scope.Count();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_FrameIdlePlaying(benchmark::State& state) {
  Scene scene;
  scene.runner->StepFrames(120, kFrame);
  CountFrames(state, scene, {});
}

void BM_FrameChecking(benchmark::State& state) {
  Scene scene;
  for (float z : {-0.4f, 0.0f, 0.4f}) {
    scene.input->Press(scene.Screen({-1.5f, 0, z})).MoveTo(scene.Screen({1.5f, 0, z})).Hold(2).Release();
    while (!scene.input->Finished()) scene.runner->Step(kFrame);
  }
  scene.game->OnDrop();
  scene.runner->StepFrames(100, kFrame); // into Checking and settled
  scene.game->m_TimeChecking = 1e9f;     // the check never ends while measured
  CountFrames(state, scene, {});
  if (scene.game->GameState != GameState::Checking) state.SkipWithError("left Checking while measured");
}

void BM_FrameDragging(benchmark::State& state) {
  Scene scene;
  scene.input->Press(scene.Screen({-2, 0, 0}));
  scene.runner->Step(kFrame);
  float x = -2;
  CountFrames(state, scene, [&] {
    x = x > 2 ? -2 : x + 0.01f;
    scene.input->MoveTo(scene.Screen({x, 0, 1}));
  });
}

} // namespace

BENCHMARK(BM_LevelSimulation)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WorldStepOnly)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameIdlePlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChecking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDragging)->Unit(benchmark::kMicrosecond)->Iterations(2000);
