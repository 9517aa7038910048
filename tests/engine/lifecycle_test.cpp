// Lifecycle order of the player loop: awake, enable, start, update, late,
// teardown; activation and destruction during a fan-out; exceptions.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace Engine;
using VexaTest::Journal;
using VexaTest::Only;
using VexaTest::Recorder;
using Strings = std::vector<std::string>;

namespace {
// Throws from both Start and Update. The counter goes up before the throw, so it shows how often
// Update was entered even though no call completes.
struct Thrower : ComponentOf<Thrower> {
  int updates = 0;
  void Start() override { throw std::runtime_error("start failed"); }
  void Update() override {
    ++updates;
    throw std::runtime_error("update failed");
  }
};
// Activates another object from its own OnDisable.
struct Toggler : ComponentOf<Toggler> {
  GameObject* other = nullptr;
  void OnDisable() override { other->SetActive(true); }
};
} // namespace

TEST(Lifecycle, SceneLoadWakesInHierarchyOrderThenStartsThenUpdates) {
  Journal j; // outlives the runner, whose teardown still writes to it
  Runner runner;
  runner.SetBuildList({{"main", [&](Scene&) {
                          auto* a = GameObject::Create("a");
                          auto* b = GameObject::Create("b");
                          auto* child = GameObject::Create("a.child");
                          child->transform().SetParent(&a->transform());
                          auto* off = GameObject::Create("off");
                          off->SetActive(false);
                          // Components are added in the order b, a, child, which differs from the
                          // hierarchy order a, child, b. That difference lets the checks below
                          // tell the two orders apart.
                          b->AddComponent<Recorder>(&j, "b");
                          a->AddComponent<Recorder>(&j, "a");
                          child->AddComponent<Recorder>(&j, "c");
                          off->AddComponent<Recorder>(&j, "off");
                        }}});
  runner.LoadScene(0);
  // Waking waits until the scene builder has finished; otherwise b, whose component was added
  // first, would wake first. Each component gets its enable right after its own awake, before the
  // next one wakes.
  EXPECT_EQ(j, (Strings{"a:awake", "a:enable", "c:awake", "c:enable", "b:awake", "b:enable"}));
  j.clear();
  runner.Step();
  // Start for all before any update; updates in registration order; the
  // inactive object is never called.
  EXPECT_EQ(Only(j, "start"), (Strings{"a:start", "c:start", "b:start"}));
  // Updates follow the order in which components were added, unlike the starts above, which follow
  // the hierarchy.
  EXPECT_EQ(Only(j, "update"), (Strings{"b:update", "a:update", "c:update"}));
  for (auto& e : j) EXPECT_EQ(e.rfind("off", 0), std::string::npos);
}

TEST(Lifecycle, ObjectActivatedMidFrameWakesAtOnceAndStartsNextFrame) {
  Journal j;
  Runner runner;
  GameObject* late = GameObject::Create("late");
  late->SetActive(false);
  late->AddComponent<Recorder>(&j, "late");
  // The driver has no journal, so j holds only the calls made to "late".
  auto* driver = GameObject::Create("driver")->AddComponent<Recorder>(nullptr, "driver");
  driver->onUpdate = [&] { late->SetActive(true); };
  runner.Step();
  // Awake and enable come from within SetActive. No start, update or late call follows in this
  // frame, although the activation happens during the update pass.
  EXPECT_EQ(j, (Strings{"late:awake", "late:enable"}));
  j.clear();
  runner.Step();
  // A step with the default length includes one fixed step, and it runs between start and update.
  EXPECT_EQ(j, (Strings{"late:start", "late:fixed", "late:update", "late:late"}));
}

TEST(Lifecycle, DestroyAndDeactivateDuringFanOut) {
  Journal j;
  Runner runner;
  auto* first = GameObject::Create("first")->AddComponent<Recorder>(&j, "first");
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&j, "victim");
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->AddComponent<Recorder>(&j, "sleeper");
  Ref<GameObject> victimRef(victim);
  // This first frame gets awake, enable and start out of the way, so the journal then shows only
  // what the destruction causes.
  runner.Step(0.001);
  j.clear();
  bool once = false;
  first->onUpdate = [&] {
    // std::exchange returns the old value, so only the first update gets past this line. Without
    // it the next frame would pass the pointer of an object that is already gone to Destroy.
    if (std::exchange(once, true)) return;
    World::Current().Destroy(victim);
    sleeper->SetActive(false);
  };
  // The two steps add up to 0.011 s, short of the 0.02 s a fixed step needs.
  runner.Step(0.01); // no fixed step this frame
  // The destroyed object is skipped for the rest of the frame and goes at its
  // end; the deactivated one is disabled at once.
  EXPECT_EQ(j, (Strings{"first:update", "sleeper:disable", "first:late", "victim:disable", "victim:destroy"}));
  // The Ref notices the destruction and tests false, while the raw pointer would still hold the
  // old address.
  EXPECT_FALSE(victimRef);
  j.clear();
  runner.Step(0.001);
  EXPECT_EQ(j, (Strings{"first:update", "first:late"}));
}

TEST(Lifecycle, ExceptionsAreLoggedAndTheLoopGoesOn) {
  ScopedLogCapture capture;
  Journal j;
  Runner runner;
  auto* thrower = GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Recorder>(&j, "good");
  runner.StepFrames(3);
  // A failed Start neither disables the component nor stops its updates.
  EXPECT_EQ(thrower->updates, 3);
  EXPECT_EQ(Only(j, "update").size(), 3u);
  // Start is not tried again after it throws, so three frames give one start line and three update
  // lines.
  EXPECT_EQ(capture->Texts(LogType::Exception), (Strings{"start failed", "update failed", "update failed",
                                                          "update failed"}));
  EXPECT_EQ(capture->Lines()[0].context, "bad");
}

TEST(Lifecycle, AThrownValueOfAnyTypeIsOneExceptionLineWithItsObjectAndTheLoopGoesOn) {
  // Throws a double, an int and a std::string. None of them derives from std::exception, so a
  // handler for that class alone would let them through.
  struct Odd : ComponentOf<Odd> {
    void Update() override { throw 1.5; }
    void OnApplicationPause(bool) override { throw 7; }
    void OnApplicationQuit() override { throw std::string("not an exception class"); }
  };
  ScopedLogCapture capture;
  Journal j;
  Runner runner;
  runner.SetBuildList({{"scene", [&](Scene&) {
                          GameObject::Create("odd")->AddComponent<Odd>();
                          GameObject::Create("good")->AddComponent<Recorder>(&j, "good");
                          // The throw comes after both objects were created. They stay in the
                          // scene and run normally in the calls that follow.
                          throw 3; // a scene build that fails half-way
                        }}});
  runner.LoadScene(0);
  runner.Step();
  runner.Pause(true);
  runner.Quit();
  EXPECT_EQ(Only(j, "update").size() + Only(j, "pause").size() + Only(j, "quit").size(), 3u);
  std::vector<std::string> contexts;
  for (const LogLine& line : capture->Lines()) {
    EXPECT_EQ(line.type, LogType::Exception);
    EXPECT_EQ(line.text, "unknown exception (a thrown value that is not a std::exception)");
    contexts.push_back(line.context);
  }
  // The first line comes from the scene builder, which has no object to name. The others are from
  // update, pause and quit, each with the name of the object that threw.
  EXPECT_EQ(contexts, (Strings{"", "odd", "odd", "odd"}));
}

TEST(Lifecycle, PauseAndQuitReachActiveComponentsOnly) {
  Journal j;
  Runner runner;
  GameObject::Create("on")->AddComponent<Recorder>(&j, "on");
  auto* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&j, "off");
  // The object was active when its component was added, so that component has already been woken
  // and enabled; being inactive is what keeps the later calls away.
  off->SetActive(false);
  runner.Step();
  j.clear();
  runner.Pause(true);
  runner.Pause(false);
  runner.Quit();
  // After Quit a step delivers nothing, so the journal ends with on:quit.
  runner.Step();
  EXPECT_EQ(j, (Strings{"on:pause", "on:resume", "on:quit"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTimeAndAreClamped) {
  Journal j;
  Runner runner;
  GameObject::Create("f")->AddComponent<Recorder>(&j, "f");
  // Also leaves 0.001 s in the fixed-step accumulator.
  runner.Step(0.001); // start
  j.clear();
  // With the remainder this makes 0.101 s, enough for five steps of 0.02 and again 0.001 left
  // over.
  runner.StepFrames(10, 0.01); // 0.1 s -> 5 steps of 0.02
  EXPECT_EQ(Only(j, "fixed").size(), 5u);
  j.clear();
  // Unclamped, one second would give 50 fixed steps in a single frame.
  runner.Step(1.0); // a hitch: clamped to 0.1 s of game time
  EXPECT_EQ(Only(j, "fixed").size(), 5u);
  EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);
  Time::SetTimeScale(0.0f);
  j.clear();
  // At normal scale these five frames would give five fixed steps; with scale 0 no game time
  // passes.
  runner.StepFrames(5, 0.02);
  EXPECT_TRUE(Only(j, "fixed").empty());
  // Real time ignores both the clamp and the scale, so the hitch counts as a full second and the
  // frozen frames as 0.1 s.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.001 + 0.1 + 1.0 + 0.1, 1e-5);
}

TEST(Lifecycle, BadCallsAreOneLogLine) {
  ScopedLogCapture capture;
  Runner runner;
  // The list holds one scene, so index 0 is the only valid one and both 3 and -1 must be refused.
  runner.SetBuildList({{"only", [](Scene&) {}}});
  runner.LoadScene(3);
  World::Current().LoadScene(-1);
  World::Current().Destroy(static_cast<GameObject*>(nullptr));
  Ref<GameObject> empty;
  World::Current().Destroy(empty.Get());
  EXPECT_FALSE(empty);
  // One line for each of the two scene loads and the two null destroys; none of them throws.
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 4u);
  EXPECT_TRUE(capture->Contains("Scene with build index 3 couldn't be loaded because it is not in the build list"));
}

TEST(Lifecycle, ReparentingAndNestedActivationKeepEveryObjectSettled) {
  Journal j;
  Runner runner;
  GameObject* on = GameObject::Create("on");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* child = GameObject::Create("child");
  child->AddComponent<Recorder>(&j, "child");
  GameObject* grandchild = GameObject::Create("grandchild");
  grandchild->transform().SetParent(&child->transform());
  grandchild->AddComponent<Recorder>(&j, "grandchild");
  j.clear();
  child->transform().SetParent(&on->transform()); // active to active: nothing to deliver
  EXPECT_TRUE(j.empty());
  // The move under an inactive parent disables the child and everything below it, though their own
  // active flags are unchanged.
  child->transform().SetParent(&off->transform());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  child->transform().SetParent(nullptr);
  // Parents come before children both when disabling and when enabling. Awake is not repeated,
  // since it already ran when the components were added.
  EXPECT_EQ(j, (Strings{"child:disable", "grandchild:disable", "child:enable", "grandchild:enable"}));

  // A disable handler that activates another object runs a nested change.
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>(&j, "sleeper");
  // Added after child's Recorder, so "child:disable" is written before the Toggler wakes the
  // sleeper.
  child->AddComponent<Toggler>()->other = sleeper;
  j.clear();
  child->SetActive(false);
  // The nested activation finishes in the middle of the outer change, and the grandchild must
  // still get its disable afterwards.
  EXPECT_EQ(j, (Strings{"child:disable", "sleeper:awake", "sleeper:enable", "grandchild:disable"}));
}
