// Timed routines and delayed calls: waits in game and real time, nested
// routines, stopping by handle, by deactivation and by destruction.
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {
// Runs coroutines and delayed calls frame by frame through a Runner, on a bare component that
// exists only to own them. The routines note their progress in a log or counter of the test, and
// the checks between steps show in which frame each wait ended. They hold these by reference, so
// the test's locals must stay alive while it steps. Starting a routine already runs it to its
// first wait, so every count includes that run.
struct Host : ComponentOf<Host> {};

// Each kind of wait is followed by its own entry, so the last entry in the log tells which wait
// the routine has passed.
Routine Steps(Strings& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame");
  co_await WaitForSeconds(0.5);
  log.push_back("half-second");
  co_await WaitForFixedUpdate();
  log.push_back("fixed");
  co_await WaitForEndOfFrame();
  log.push_back("end-of-frame");
}

Routine Child(Strings& log) {
  log.push_back("child");
  co_await NextFrame();
  log.push_back("child-done");
}

Routine Parent(Strings& log) {
  co_await Child(log);
  log.push_back("parent-after");
}

// Counts the run at the start plus one for each later resume, and ends only when stopped from
// outside.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

Routine WaitThenNote(std::function<bool()> condition, Strings& log) {
  // The condition is a by-value parameter, so it lives in the coroutine's frame and may be moved
  // into the wait. A reference to the caller's temporary would dangle after the first suspension.
  co_await WaitUntil(std::move(condition));
  log.push_back("past the wait");
}

Routine Failing() {
  // Waiting first makes the throw happen when the scheduler resumes the routine, not inside
  // StartCoroutine.
  co_await NextFrame();
  throw std::runtime_error("routine failed");
}
} // namespace

TEST(Routines, WaitsResumeInTheirPhases) {
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Strings log;
  host->StartCoroutine(Steps(log));
  EXPECT_EQ(log, (Strings{"begin"})); // runs at once to its first wait
  runner.Step(0.1);
  EXPECT_EQ(log.back(), "frame");
  // The half second starts in the frame that logged "frame". Four steps make 0.4 s, and the fifth
  // completes it.
  runner.StepFrames(4, 0.1); // 0.4 s of game time: not yet
  EXPECT_EQ(log.back(), "frame");
  runner.Step(0.1);
  EXPECT_EQ(log.back(), "half-second");
  // One step passes both remaining waits, since the fixed update comes before the end of the same
  // frame.
  runner.Step(0.02);
  EXPECT_EQ(log, (Strings{"begin", "frame", "half-second", "fixed", "end-of-frame"}));
  EXPECT_EQ(World::Current().Routines().RoutineCount(), 0u);
}

TEST(Routines, RealTimeWaitIgnoresTimeScale) {
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0.0f);
  bool done = false;
  // The flag is passed as a parameter, not captured: captures live in the lambda object, a
  // temporary gone after this statement, while parameters are kept in the coroutine's frame.
  host->StartCoroutine([](bool& flag) -> Routine {
    co_await WaitForSecondsRealtime(1.0);
    flag = true;
  }(done));
  // Nine steps make 0.9 s of real time, and two more pass the 1 s mark although game time stands
  // still.
  runner.StepFrames(9, 0.1);
  EXPECT_FALSE(done);
  runner.StepFrames(2, 0.1);
  EXPECT_TRUE(done);
}

TEST(Routines, NestedRoutineRunsToItsEndFirst) {
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Strings log;
  host->StartCoroutine(Parent(log));
  runner.StepFrames(2);
  EXPECT_EQ(log, (Strings{"child", "child-done", "parent-after"}));
}

TEST(Routines, StoppedByHandleDeactivationAndDestruction) {
  Runner runner;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  auto* b = GameObject::Create("b")->AddComponent<Host>();
  auto* c = GameObject::Create("c")->AddComponent<Host>();
  int ta = 0, tb = 0, tc = 0;
  auto ha = a->StartCoroutine(Forever(ta));
  b->StartCoroutine(Forever(tb));
  c->StartCoroutine(Forever(tc));
  runner.Step();
  a->StopCoroutine(ha);
  b->gameObject().SetActive(false);
  World::Current().Destroy(&c->gameObject());
  runner.StepFrames(3);
  // One run at the start and one in the first step make 2. Stopping by handle and deactivation
  // both act before the next resume.
  EXPECT_EQ(ta, 2);
  EXPECT_EQ(tb, 2);
  EXPECT_EQ(tc, 3); // still resumed in the frame of its destroy request
  b->gameObject().SetActive(true);
  runner.StepFrames(2);
  EXPECT_EQ(tb, 2); // reactivation does not bring it back
}

TEST(Routines, InactiveObjectCannotStartAndErrorsAreLogged) {
  ScopedLogCapture capture;
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  host->StartCoroutine(Failing());
  runner.StepFrames(2);
  EXPECT_TRUE(capture->Contains("routine failed"));
  host->gameObject().SetActive(false);
  int ticks = 0;
  // The refused start returns an empty handle, and the body does not run even to its first wait,
  // so the counter stays at 0.
  EXPECT_FALSE(host->StartCoroutine(Forever(ticks)));
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(capture->Contains("Coroutine couldn't be started because the game object 'h' is inactive!"));
}

TEST(Routines, AThrowingWaitConditionEndsItsRoutineAndAnyThrownValueIsOneLine) {
  ScopedLogCapture capture;
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Strings log;
  host->StartCoroutine(WaitThenNote([]() -> bool { throw std::runtime_error("cannot tell"); }, log));
  host->StartCoroutine(WaitThenNote([]() -> bool { throw 5; }, log));
  host->Invoke([] { throw 9; }, 0.1f);
  // Due at the same time as the throwing call before it, to show that one failure does not hold
  // back the next.
  host->Invoke([&] { log.push_back("next call"); }, 0.1f);
  runner.StepFrames(10, 0.05);
  EXPECT_EQ(log, (Strings{"next call"}));
  EXPECT_EQ(World::Current().Routines().RoutineCount(), 0u);
  const std::string unknown = "unknown exception (a thrown value that is not a std::exception)";
  // The two failed waits come first and the delayed call last, each as a single entry.
  EXPECT_EQ(capture->Texts(LogType::Exception), (Strings{"cannot tell", unknown, unknown}));
  for (const LogLine& line : capture->Lines()) EXPECT_EQ(line.context, "h");
}

TEST(Routines, DelayedCallsRunOnGameTimeAndCanBeCancelled) {
  Runner runner;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Strings log;
  host->Invoke([&] { log.push_back("one"); }, 1.0f);
  auto two = host->Invoke([&] { log.push_back("two"); }, 1.0f);
  host->Invoke([&] { log.push_back("three"); }, 2.0f);
  // Cancels by handle only, so "one", due at the same moment, must still run.
  host->CancelInvoke(two);
  runner.StepFrames(9, 0.1);
  EXPECT_TRUE(log.empty());
  runner.StepFrames(2, 0.1);
  EXPECT_EQ(log, (Strings{"one"}));
  host->CancelAllInvokes();
  // The clock is now at 3.1 s, well past the 2 s at which "three" was due.
  runner.StepFrames(20, 0.1);
  EXPECT_EQ(log, (Strings{"one"}));
}
