// A steady-state frame of the player loop allocates nothing on the heap:
// components updating, a routine waiting, delayed calls pending.
// vexa-test: alloc-counter
#include "Engine/Core/Routine.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Spinner : ComponentOf<Spinner> {
  float angle = 0;
  void Update() override { angle += Time::deltaTime(); }
  void FixedUpdate() override { angle -= 0.001f; }
  void LateUpdate() override { angle *= 0.5f; }
};

Routine Waiter(int& wakes) {
  for (;;) {
    co_await WaitForSeconds(0.25);
    ++wakes;
    co_await NextFrame();
  }
}
} // namespace

TEST(FrameAllocations, SteadyStateFrameAllocatesNothing) {
  Runner runner;
  int wakes = 0;
  for (int i = 0; i < 200; ++i) {
    auto* s = GameObject::Create("s")->AddComponent<Spinner>();
    if (i % 50 == 0) s->StartCoroutine(Waiter(wakes));
  }
  GameObject::Create("later")->AddComponent<Spinner>()->Invoke([] {}, 1000.0f);
  runner.StepFrames(10);
  VexaTest::AllocationScope scope;
  runner.StepFrames(120);
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_GT(wakes, 20);
}
