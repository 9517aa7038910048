// The event trace: every raise recorded with its time, name, the listeners
// it reached and whether it was delayed, nested raises in their own records,
// the ring keeping the last 512, long names cut, and no allocation per raise.
// vexa-test: alloc-counter
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Framework/EventController.h"
#include "Framework/EventTrace.h"
#include "support/AllocCounter.h"
#include "support/ProbeController.h"

#include <gtest/gtest.h>

using Vexa::EventController;
using Vexa::EventTrace;
using VexaTest::Journal;
using VexaTest::ProbeController;

namespace {

// A listener that only counts, so a raise to it allocates nothing itself.
struct QuietListener : Engine::ComponentOf<QuietListener>, Vexa::IController, Vexa::IEventListener {
  // Public, so the allocation test can compare it with the number of raises. Neither the name nor
  // the parameter is kept, since storing either could allocate.
  int heard = 0;
  void LocateController() override {}
  // Follows the object's own active flag, which is how a test silences this listener with
  // SetActive(false).
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view, const Vexa::EventParam&) override { ++heard; }
};

// One scene with the controller on the root and three listeners below it: probes a and b, and the
// quiet one. A raise with all of them active is recorded with 3 listeners, and each deactivated
// object takes one off.
class EventTraceTest : public ::testing::Test {
protected:
  void SetUp() override {
    EventTrace::Instance().Clear();
    runner = std::make_unique<Engine::Runner>();
    runner->SetBuildList({{"scene", [this](Engine::Scene&) {
                             Engine::GameObject* root = Engine::GameObject::Create("Root");
                             root->AddComponent<EventController>();
                             for (const char* tag : {"a", "b"}) {
                               Engine::GameObject* child = Engine::GameObject::Create(tag);
                               child->transform().SetParent(&root->transform(), false);
                               probes.push_back(child->AddComponent<ProbeController>(&journal, tag));
                             }
                             Engine::GameObject* quietObject = Engine::GameObject::Create("quiet");
                             quietObject->transform().SetParent(&root->transform(), false);
                             quiet = quietObject->AddComponent<QuietListener>();
                           }}});
    // The tests raise right after SetUp, so the scene must be loaded and stepped once here, with
    // probes and quiet already filled.
    runner->LoadScene(0);
    runner->Step();
    EventTrace::Instance().Clear(); // what the start-up raised
  }
  void TearDown() override { EventTrace::Instance().Clear(); }

  Journal journal;
  std::vector<ProbeController*> probes;
  QuietListener* quiet = nullptr;
  // Declared last so that it is destroyed first: the probes in its scene hold a pointer to
  // journal, which must outlive them.
  std::unique_ptr<Engine::Runner> runner;
};

TEST_F(EventTraceTest, RecordsEachRaiseWithItsListenersAndNestedRaisesApart) {
  // Probe a hears the inner event too, so without the name check it would raise again from its own
  // handler without end.
  probes[0]->onEvent = [](std::string_view name, const Vexa::EventParam&) {
    if (name == "Outer.EVENT") EventController::RaiseEvent("Inner.EVENT");
  };
  probes[1]->gameObject().SetActive(false);
  EventController::RaiseEvent("Outer.EVENT");
  const EventTrace& trace = EventTrace::Instance();
  ASSERT_EQ(trace.Size(), 2u);
  // The outer raise comes first although the inner one finishes before it: records are ordered by
  // when a raise starts.
  EXPECT_EQ(trace.At(0).Name(), "Outer.EVENT");
  EXPECT_EQ(trace.At(0).listeners, 2); // a and the quiet one; b is inactive
  EXPECT_EQ(trace.At(1).Name(), "Inner.EVENT");
  // The two counts stay apart: 2 and 2, not 4 on the outer record.
  EXPECT_EQ(trace.At(1).listeners, 2);
  EXPECT_FALSE(trace.At(0).delayed);
  // No step runs between the raise and this check, so the clock still shows the recorded time.
  EXPECT_FLOAT_EQ(trace.At(0).time, Engine::Time::time());
}

TEST_F(EventTraceTest, DelayedRaisesAndRaisesNoOneHearsAreMarked) {
  EventController::RaiseEventDelay(0.1f, "Later.EVENT");
  // Stepping 0.2 s carries the clock past the 0.1 s delay. The event must arrive before the
  // listeners are switched off below, or its count would not be 3.
  runner->StepSeconds(0.2);
  for (ProbeController* p : probes) p->gameObject().SetActive(false);
  quiet->gameObject().SetActive(false);
  EventController::RaiseEvent("Unheard.EVENT");
  const EventTrace& trace = EventTrace::Instance();
  ASSERT_EQ(trace.Size(), 2u);
  EXPECT_TRUE(trace.At(0).delayed);
  EXPECT_EQ(trace.At(0).listeners, 3);
  EXPECT_GE(trace.At(0).time, 0.1f);
  EXPECT_EQ(trace.At(1).listeners, 0);

  // The scene goes with the runner, so probes and quiet must not be used from here on. The trace
  // does not belong to the runner and stays readable.
  runner.reset(); // no event controller at all
  EventController::RaiseEvent("Nobody.EVENT");
  EXPECT_EQ(trace.At(trace.Size() - 1).Name(), "Nobody.EVENT");
  EXPECT_EQ(trace.At(trace.Size() - 1).listeners, 0);
}

TEST_F(EventTraceTest, KeepsTheLast512AndCutsLongNames) {
  const std::string longName(100, 'N');
  // The long name goes last, at i = 599, so it ends up in the newest record, 511, with an uncut
  // name just before it at 510.
  for (int i = 0; i < 600; ++i) EventController::RaiseEvent(i == 599 ? longName : "Many.EVENT");
  const EventTrace& trace = EventTrace::Instance();
  EXPECT_EQ(trace.Count(), 600u);
  ASSERT_EQ(trace.Size(), 512u);
  // Sequence numbers start at 1 after a clear. Of 600 raises the ring drops 600 - 512 = 88, so the
  // oldest one left is number 89.
  EXPECT_EQ(trace.At(0).sequence, 89u);
  EXPECT_EQ(trace.At(511).sequence, 600u);
  EXPECT_EQ(trace.At(511).Name(), longName.substr(0, Vexa::EventTraceRecord::kNameCapacity));
  EXPECT_TRUE(trace.At(511).nameCut);
  EXPECT_FALSE(trace.At(510).nameCut);
}

TEST_F(EventTraceTest, RaisingAllocatesNothing) {
  for (ProbeController* p : probes) p->gameObject().SetActive(false); // their journal allocates
  // Raised before the scope opens, so anything set up once by a first raise is not counted.
  EventController::RaiseEvent("Warm.EVENT");
  VexaTest::AllocationScope scope;
  // 1000 raises are more than the 512 records, so both filling the ring and overwriting it are
  // measured.
  for (int i = 0; i < 1000; ++i) EventController::RaiseEvent("GamePlay.RESTART");
  EXPECT_EQ(scope.Count(), 0u);
  // The warm-up raise plus the 1000 in the loop.
  EXPECT_EQ(quiet->heard, 1001);
  EXPECT_EQ(EventTrace::Instance().At(511).listeners, 1);
}

} // namespace
