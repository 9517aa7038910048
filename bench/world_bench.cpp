// Cost of one 0.02 s fixed step of the physics world: five 3 m ropes with one
// object dropped on them from 5 m (fall, impact and rest, replayed every 3 s
// of simulated time), and the same bodies without the ropes; a 3 m rope lying
// on a static box beside the same rope hanging free; a world of static and
// kinematic bodies only (nothing can move: no substeps).
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rope.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerDrop = 150;

std::unique_ptr<PhysicsWorld> MakeWorld(int ropes) {
  auto world = std::make_unique<PhysicsWorld>();
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.colliders = {Collider::Box({20, 1, 20})};
  floor.position = {0, -0.5f, 0};
  world->CreateBody(floor);
  for (int i = 0; i < ropes; ++i) {
    RopeDesc rope;
    float z = (static_cast<float>(i) - 2.0f) * 0.3f;
    rope.start = {-1.5f, 2, z};
    rope.end = {1.5f, 2, z};
    world->CreateRope(rope);
  }
  BodyDesc box;
  box.mass = 1;
  box.colliders = {Collider::Box({0.5f, 0.4f, 0.5f})};
  box.position = {0.2f, 5, 0.1f};
  box.continuousCollision = true;
  world->CreateBody(box);
  return world;
}

void RunDrops(benchmark::State& state, int ropes) {
  auto world = MakeWorld(ropes);
  int steps = 0;
  for (auto _ : state) {
    if (steps == kStepsPerDrop) {
      state.PauseTiming();
      world = MakeWorld(ropes);
      steps = 0;
      state.ResumeTiming();
    }
    world->Step(kStep);
    ++steps;
  }
  state.counters["ropes"] = ropes;
}

void BM_RopeWorldStep(benchmark::State& state) { RunDrops(state, 5); }
void BM_BareBulletStep(benchmark::State& state) { RunDrops(state, 0); }

// A rope of 3.3 m between anchors 3 m apart: lying on a 20 m box floor
// (every segment touching it), or hanging 2 m up with nothing near. Settled
// for a second before measuring.
void RunRope(benchmark::State& state, bool onFloor) {
  PhysicsWorld world;
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.colliders = {Collider::Box({20, 1, 20})};
  floor.position = {0, onFloor ? -0.5f : -10.5f, 0};
  world.CreateBody(floor);
  RopeDesc rope;
  const float y = onFloor ? 0.03f : 2.0f;
  rope.start = {-1.5f, y, 0};
  rope.end = {1.5f, y, 0};
  rope.restLength = 3.3f;
  world.CreateRope(rope);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);
}

void BM_RopeOnFloor(benchmark::State& state) { RunRope(state, true); }
void BM_RopeFree(benchmark::State& state) { RunRope(state, false); }

void BM_IdleWorldStep(benchmark::State& state) {
  PhysicsWorld world;
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.colliders = {Collider::Box({20, 1, 20})};
  world.CreateBody(floor);
  BodyDesc hanging;
  hanging.type = BodyType::Kinematic;
  hanging.colliders = {Collider::Box({0.5f, 0.4f, 0.5f})};
  hanging.position = {0, 5, 0};
  world.CreateBody(hanging);
  for (auto _ : state) world.Step(kStep);
}

} // namespace

BENCHMARK(BM_RopeWorldStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeOnFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleWorldStep)->Unit(benchmark::kMicrosecond);
