// vexa-test: alloc-counter
// The fixed-step ticker (steps owed across frames, the real-time budget on a
// hand-moved clock, the argument checks) and the shared wait objects of
// timed routines. No test waits: frames and the real-time clock are simulated.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Time/RealtimeClock.h"
#include "Helpers/CustomFixedUpdate.h"
#include "Helpers/WaitFor.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
using Vexa::CustomFixedUpdate;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Host : Engine::ComponentOf<Host> {};

// Installs a hand-moved real-time clock for the test's lifetime.
class FakeRealtime {
public:
  FakeRealtime() : m_clock(std::make_shared<Engine::ManualRealtimeSource>(100.0)) {
    Engine::RealtimeClock::Use(m_clock);
  }
  ~FakeRealtime() { Engine::RealtimeClock::Use(nullptr); }
  Engine::ManualRealtimeSource& operator*() { return *m_clock; }

private:
  std::shared_ptr<Engine::ManualRealtimeSource> m_clock;
};

TEST(CustomFixedUpdate, StepsOwedAcrossFramesOfAQuarterSecondTicker) {
  int calls = 0;
  float lastStep = 0.0f;
  CustomFixedUpdate ticker(0.25f, [&](float step) {
    ++calls;
    lastStep = step;
  });
  ticker.Update(0.625f); // three steps, 0.125 s left in the timer
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(lastStep, 0.25f);
  ticker.Update(0.125f); // the timer reaches exactly 0: nothing is owed
  EXPECT_EQ(calls, 3);
  ticker.Update(0.125f);
  EXPECT_EQ(calls, 4);
  ticker.Update(kNaN); // read as no time at all
  ticker.Update(kInf);
  EXPECT_EQ(calls, 4);
  ticker.Update(0.25f);
  EXPECT_EQ(calls, 5);
}

TEST(CustomFixedUpdate, TheBudgetCutsStepsOffAndTheyRunLater) {
  FakeRealtime clock;
  int calls = 0;
  // Each step takes 2 ms of real time; each Update may spend 5 ms.
  CustomFixedUpdate ticker(
      0.125f,
      [&](float) {
        ++calls;
        (*clock).Advance(0.002);
      },
      0.005f);
  ticker.Update(1.25f); // ten steps owed
  EXPECT_EQ(calls, 3);  // at 0, 2 and 4 ms; at 6 ms the budget is spent
  ticker.Update(0.0f);
  EXPECT_EQ(calls, 6);
  ticker.Update(0.0f);
  EXPECT_EQ(calls, 9);
  ticker.Update(0.0f);
  EXPECT_EQ(calls, 10);
  ticker.Update(0.0f);
  EXPECT_EQ(calls, 10);

  // Without a budget (0 or less) every owed step runs at once.
  ticker.SetMaxAllowedTimeStep(-1.0f);
  EXPECT_EQ(ticker.MaxAllowedTimeStep(), -1.0f);
  ticker.Update(1.25f);
  EXPECT_EQ(calls, 20);
}

// At a 1e-6 s step a float timer 40 s below zero cannot move: 40 + 1e-6 rounds
// back to 40. The ticker runs what it can count and drops the rest once.
TEST(CustomFixedUpdate, ADebtTooLargeToCountInItsStepsIsDroppedWithOneWarning) {
  long calls = 0;
  CustomFixedUpdate ticker(0.000001f, [&](float) { ++calls; });
  Engine::ScopedLogCapture cap;
  ticker.Update(40.0f);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(cap->Texts(Engine::LogType::Warning).size(), 1u);
  EXPECT_EQ(cap->Texts(Engine::LogType::Warning)[0],
            "CustomFixedUpdate: 40 s of steps owed cannot be counted in steps of 1E-06 s; the rest is dropped");
  ticker.Update(0.5f); // a debt it can count runs, less what float rounding of the timer takes
  EXPECT_NEAR(static_cast<double>(calls), 0.5 / 0.000001, 0.01 * 0.5 / 0.000001);
}

TEST(RealtimeClock, TheSteadySourceNeverGoesBackAndAFakeOneMovesByHand) {
  const double first = Engine::RealtimeClock::Now();
  EXPECT_GE(first, 0.0);
  EXPECT_LE(first, Engine::RealtimeClock::Now());
  FakeRealtime clock;
  EXPECT_EQ(Engine::RealtimeClock::Now(), 100.0);
  (*clock).Advance(0.5);
  EXPECT_EQ(Engine::RealtimeClock::Now(), 100.5);
}

TEST(CustomFixedUpdate, ArgumentChecks) {
  const auto noop = [](float) {};
  const auto message = [](auto make) {
    try {
      make();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string callback = "CustomFixedUpdate needs a valid callback";
  const std::string positive = "TimeStep needs to be greater than 0";
  const std::string finite = "TimeStep needs to be a finite number";
  EXPECT_EQ(message([] { CustomFixedUpdate(-1.0f, nullptr, 0.0f); }),
            callback); // the callback is checked first
  EXPECT_EQ(message([] { CustomFixedUpdate(CustomFixedUpdate::Callback{}); }), callback);
  EXPECT_EQ(message([&] { CustomFixedUpdate(0.0f, noop); }), positive);
  EXPECT_EQ(message([&] { CustomFixedUpdate(-0.5f, noop); }), positive);
  EXPECT_EQ(message([&] { CustomFixedUpdate(noop, -30.0f); }), positive);
  EXPECT_EQ(message([&] { CustomFixedUpdate(kNaN, noop); }), finite);
  EXPECT_EQ(message([&] { CustomFixedUpdate(noop, 0.0f); }), finite); // 1 / 0
  EXPECT_EQ(message([&] { CustomFixedUpdate(noop, 50.0f, 0.01f); }), "no error");

  CustomFixedUpdate ticker(noop);
  EXPECT_EQ(ticker.deltaTime(), 0.01f);
  ticker.SetDeltaTime(0.0f);
  EXPECT_EQ(ticker.deltaTime(), 0.000001f);
  ticker.SetDeltaTime(-3.0f);
  EXPECT_EQ(ticker.deltaTime(), 0.000001f);
  EXPECT_THROW(ticker.SetDeltaTime(kNaN), std::invalid_argument);
  EXPECT_EQ(ticker.deltaTime(), 0.000001f);
  ticker.SetUpdateRate(50.0f);
  EXPECT_EQ(ticker.deltaTime(), 0.02f);
  EXPECT_EQ(ticker.updateRate(), 50.0f);
  EXPECT_EQ(message([&] { ticker.SetUpdateRate(-10.0f); }), positive);
  EXPECT_EQ(message([&] { ticker.SetUpdateRate(0.0f); }), finite);
  EXPECT_EQ(message([&] { ticker.SetUpdateRate(kInf); }), positive); // a step of 0
  EXPECT_EQ(ticker.deltaTime(), 0.02f);
}

TEST(CustomFixedUpdate, UpdateWithoutArgumentTakesTheFrameTime) {
  Engine::Runner runner;
  int calls = 0;
  CustomFixedUpdate ticker([&](float) { ++calls; }, 50.0f); // 0.02 s
  runner.Step(0.05);
  ticker.Update();
  EXPECT_EQ(calls, 3);
}

TEST(CustomFixedUpdate, UpdateAllocatesNothing) {
  FakeRealtime clock;
  int calls = 0;
  CustomFixedUpdate limited(
      0.01f, [&](float) { ++calls; }, 1.0f);
  CustomFixedUpdate unlimited(0.01f, [&](float) { ++calls; });
  VexaTest::AllocationScope scope;
  for (int frame = 0; frame < 60; ++frame) {
    limited.Update(1.0f / 60.0f);
    unlimited.Update(1.0f / 60.0f);
  }
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_GT(calls, 150);
}

Engine::Routine WaitTwice(std::vector<std::string>& log) {
  co_await WaitFor::FixedUpdate();
  log.push_back("fixed");
  co_await WaitFor::EndOfFrame();
  log.push_back("end of frame");
  co_await WaitFor::Seconds(0.25f);
  log.push_back("quarter second");
}

TEST(WaitFor, OneWaitObjectPerDuration) {
  const Engine::WaitForSeconds& half = WaitFor::Seconds(0.5f);
  EXPECT_EQ(&WaitFor::Seconds(0.5f), &half);
  EXPECT_EQ(half.seconds, 0.5);
  EXPECT_NE(&WaitFor::Seconds(0.25f), &half);
  EXPECT_EQ(&WaitFor::Seconds(-0.0f), &WaitFor::Seconds(0.0f));
  EXPECT_FALSE(std::signbit(WaitFor::Seconds(-0.0f).seconds));
  EXPECT_THROW(WaitFor::Seconds(kNaN), std::invalid_argument);
  EXPECT_EQ(&WaitFor::EndOfFrame(), &WaitFor::EndOfFrame());
  EXPECT_EQ(&WaitFor::FixedUpdate(), &WaitFor::FixedUpdate());
  for (int i = 0; i < 300; ++i)
    WaitFor::Seconds(static_cast<float>(i) * 0.125f); // the cache grows as needed
  EXPECT_EQ(&WaitFor::Seconds(0.5f), &half);

  VexaTest::AllocationScope scope;
  WaitFor::Seconds(0.5f);
  WaitFor::Seconds(-0.0f);
  EXPECT_EQ(scope.Count(), 0u);
}

TEST(WaitFor, RoutinesWaitOnTheSharedObjects) {
  Engine::Runner runner;
  Host* host = Engine::GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
  int calls = 0;
  host->StartCoroutine(WaitTwice(log));
  host->StartCoroutine(WaitFor::Seconds(0.5f, [&] { ++calls; }));
  host->StartCoroutine(WaitFor::Seconds(0.5f, nullptr)); // skipped when the wait ends
  Engine::ScopedLogCapture capture;
  constexpr double kFrame = 0.0625;
  runner.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end of frame"}));
  runner.StepFrames(3, kFrame);
  EXPECT_EQ(log.size(), 2u);
  runner.Step(kFrame); // 0.25 s after the end of the first frame
  EXPECT_EQ(log.size(), 3u);
  runner.StepFrames(2, kFrame);
  EXPECT_EQ(calls, 0);
  runner.Step(kFrame); // 0.5 s in
  EXPECT_EQ(calls, 1);
  runner.StepFrames(8, kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.Sink().Texts(Engine::LogType::Exception).empty());
}

} // namespace
