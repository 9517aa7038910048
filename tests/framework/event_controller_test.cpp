// The event controller: wake-up and single instance, discovery depth and
// order, persistent controllers, the consent hook, the lifecycle fan-outs,
// and synchronous, re-entrant and delayed events.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Ui/Button.h"
#include "Framework/CommonButton.h"
#include "Framework/ConsentGate.h"
#include "Framework/EventController.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Framework/StaticObjectsContainer.h"
#include "Framework/UIGroup.h"
#include "Framework/_EmptyGroup.h"
#include "support/ProbeController.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vexa::EventController;
using Vexa::EventParam;
using VexaTest::Journal;
using VexaTest::MakeChild;
using VexaTest::Only;
using VexaTest::ProbeController;
using Strings = std::vector<std::string>;

namespace {

// Never finishes by itself: it keeps the callback, and the test decides when consent is done by
// calling onDone.
struct FakeConsentGate : ComponentOf<FakeConsentGate>, Vexa::IConsentGate {
  std::function<void()> onDone;
  int calls = 0;
  void StartGetConsent(std::shared_ptr<Vexa::ServicesConfig>, std::function<void()> onGetDone) override {
    ++calls;
    onDone = std::move(onGetDone);
  }
};

// A controller whose awake call and event handler throw.
struct ThrowingController : ComponentOf<ThrowingController>,
                            Vexa::IController,
                            Vexa::IEventListener,
                            Vexa::IEventAwake {
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view, const EventParam&) override { throw std::runtime_error("listener failed"); }
  // Throws an int, which a handler for std::exception does not catch, so this covers the path that
  // logs an unknown exception.
  void BehaviourAwake() override { throw 42; }
};

// A controller that reads the event's p0 as text.
struct TextReader : ComponentOf<TextReader>, Vexa::IController, Vexa::IEventListener {
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  // The cast throws std::bad_any_cast when p0 is empty or holds another type. The value is thrown
  // away because only the failure matters.
  void OnEventRaise(std::string_view, const EventParam& param) override { (void)std::any_cast<std::string>(param.p0); }
};

// A controller that throws from discovery or from IsActive.
struct BrokenController : ComponentOf<BrokenController>, Vexa::IController, Vexa::IEventAwake {
  // Chooses which of the two methods fails: true makes LocateController throw, false makes
  // IsActive throw an int.
  bool throwInLocate = false;
  void LocateController() override {
    if (throwInLocate) throw std::runtime_error("locate failed");
  }
  bool IsActive() override {
    if (!throwInLocate) throw 7;
    return true;
  }
  void BehaviourAwake() override {}
};

// Meant to be called while a scene is being built. The wake-up comes after the builder has
// returned, so the flag set here and the children added later are all in place by then.
GameObject* MakeEventController(const std::string& name, bool dontDestroy = false) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<EventController>()->m_IsDontDestroy = dontDestroy;
  return root;
}

// The tag is both the object's name and the prefix of its journal entries: tag "a" gives
// "a:locate", "a:awake" and so on.
ProbeController* AddProbe(GameObject* parent, Journal& j, const std::string& tag) {
  return MakeChild(parent, tag)->AddComponent<ProbeController>(&j, tag);
}

// Runs one scene built by `build` and returns the runner with it loaded.
// Tests step 1 ms frames where fixed steps are not the subject.
std::unique_ptr<Runner> RunScene(SceneFactory build) {
  auto runner = std::make_unique<Runner>();
  runner->SetBuildList({{"scene", std::move(build)}});
  // The builder and the wake-up both run inside this call, so locate and awake entries are already
  // in the journal when RunScene returns.
  runner->LoadScene(0);
  return runner;
}

} // namespace

TEST(EventController, DiscoversTwoLevelsInIndexOrderAndAwakesInsideTheWakeUp) {
  Journal j;
  ScopedLogCapture capture;
  ProbeController* lastRegistered = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    GameObject* a = MakeChild(root, "a");
    a->AddComponent<ProbeController>(&j, "a");
    GameObject* a1 = MakeChild(a, "a1");
    a1->AddComponent<ProbeController>(&j, "a1");
    // Third level below the root (a, a1, too-deep), one deeper than discovery goes, so this tag
    // must not show up in the journal.
    AddProbe(a1, j, "too-deep");
    GameObject* b = MakeChild(root, "b");
    b->AddComponent<ProbeController>(&j, "b");
    b->AddComponent<ProbeController>(&j, "b-second"); // only the first is found
    // An object without a controller does not end the search: p1 below it is on the second level
    // and is found.
    GameObject* plain = MakeChild(root, "plain");
    lastRegistered = AddProbe(plain, j, "p1");
  });
  // Each first-level child is followed by its own children before the next sibling. Everything is
  // located before the first awake call, so a controller can count on the others being registered
  // when it wakes.
  EXPECT_EQ(j, (Strings{"a:locate", "a1:locate", "b:locate", "p1:locate", "a:awake", "a1:awake", "b:awake",
                        "p1:awake"}));
  EXPECT_EQ(Controllers::Get<ProbeController>(), lastRegistered); // a later registration replaces
  EXPECT_EQ(Controllers::Get<EventController>(), EventController::Instance());
  EXPECT_TRUE(capture->Contains("EventController Awake"));

  j.clear();
  runner->Step(0.02); // exactly one fixed step
  // Each phase goes through all controllers before the next phase begins, in discovery order, and
  // start comes ahead of the first fixed step.
  EXPECT_EQ(j, (Strings{"a:start", "a1:start", "b:start", "p1:start", "a:fixed", "a1:fixed", "b:fixed",
                        "p1:fixed", "a:update", "a1:update", "b:update", "p1:update", "a:late", "a1:late",
                        "b:late", "p1:late"}));
  EXPECT_FLOAT_EQ(lastRegistered->lastDelta, Time::deltaTime());
  EXPECT_FLOAT_EQ(lastRegistered->lastFixedDelta, Time::fixedDeltaTime());
  EXPECT_TRUE(capture->Contains("EventController Start"));
}

TEST(EventController, InactiveAtLoadIsLeftOutForGoodAndDeactivatedIsSkippedWhileInactive) {
  Journal j;
  GameObject *sleeper = nullptr, *napper = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    sleeper = AddProbe(root, j, "sleeper")->GetGameObject();
    // Switched off before the wake-up, so it never enters the controller arrays; switching it on
    // later does not add it. The napper is in them and is merely passed over while it is inactive.
    sleeper->SetActive(false);
    napper = AddProbe(root, j, "napper")->GetGameObject();
  });
  runner->Step(0.001);
  sleeper->SetActive(true);
  napper->SetActive(false);
  j.clear();
  runner->Step(0.001);
  EventController::RaiseEvent("Ping");
  runner->Pause(true);
  // The message after << is evaluated only if the check fails, so front() is never called on an
  // empty journal.
  EXPECT_TRUE(j.empty()) << j.front();

  napper->SetActive(true);
  runner->Step(0.001);
  EventController::RaiseEvent("Ping");
  // The napper resumes with update and gets no second start. The sleeper is active by now too, but
  // stays silent.
  EXPECT_EQ(j, (Strings{"napper:update", "napper:late", "napper:event:Ping"}));
}

TEST(EventController, PersistentControllersComeFirstAndALaterContainerIsDestroyed) {
  Journal j;
  ScopedLogCapture capture;
  Runner runner;
  // A Ref turns false once its object is destroyed, which lets the test ask about objects of a
  // scene that is gone.
  Ref<GameObject> firstContainer, secondContainer, firstRoot;
  auto container = [&](const std::string& name, const std::string& tag) {
    GameObject* statics = GameObject::Create(name);
    // The container names itself as the parent to search, so the probe added below it counts as a
    // persistent controller.
    statics->AddComponent<Vexa::StaticObjectsContainer>()->staticControllersParent = &statics->transform();
    AddProbe(statics, j, tag);
    return statics;
  };
  runner.SetBuildList({{"first",
                        [&](Scene&) {
                          firstRoot = MakeEventController("Root");
                          // Created before the container, yet its entries come after the
                          // persistent ones: the order does not follow creation.
                          AddProbe(firstRoot.Get(), j, "scene1");
                          firstContainer = container("Statics", "persistent");
                        }},
                       {"second", [&](Scene&) {
                          AddProbe(MakeEventController("Root2"), j, "scene2");
                          secondContainer = container("Statics2", "late-persistent");
                        }}});
  runner.LoadScene(0);
  runner.Step(0.001);
  EventController::RaiseEvent("Hello");
  EXPECT_EQ(j, (Strings{"persistent:locate", "scene1:locate", "persistent:awake", "scene1:awake",
                        "persistent:start", "scene1:start", "persistent:update", "scene1:update",
                        "persistent:late", "scene1:late", "persistent:event:Hello", "scene1:event:Hello"}));

  j.clear();
  World::Current().LoadScene(1);
  runner.Step(0.001); // the load happens at the end of this frame
  EXPECT_FALSE(firstRoot);
  // The old scene finishes its update and late calls before the load. The new event controller
  // then locates and wakes the surviving persistent controller again, ahead of its own. The tag
  // "late-persistent" never appears, as the second container's controllers are not taken in.
  EXPECT_EQ(j, (Strings{"persistent:update", "scene1:update", "persistent:late", "scene1:late",
                        "persistent:locate", "scene2:locate", "persistent:awake", "scene2:awake"}));
  runner.Step(0.001);
  EXPECT_TRUE(firstContainer);
  EXPECT_FALSE(secondContainer);
  EXPECT_TRUE(capture->Texts(LogType::Error).empty());
}

TEST(EventController, NewSceneControllerReplacesAPersistentOneAndItsDelayedEventsAreLost) {
  Journal j;
  ScopedLogCapture capture;
  Runner runner;
  Ref<GameObject> oldRoot, newRoot;
  runner.SetBuildList({{"first",
                        [&](Scene&) {
                          oldRoot = MakeEventController("Root", /*dontDestroy=*/true);
                          AddProbe(oldRoot.Get(), j, "old");
                        }},
                       {"second", [&](Scene&) {
                          newRoot = MakeEventController("Root");
                          AddProbe(newRoot.Get(), j, "new");
                        }}});
  runner.LoadScene(0);
  runner.Step(0.001);
  EventController::RaiseEventDelay(0.1f, "Delayed");
  World::Current().LoadScene(1);
  runner.Step(0.001);
  // The controller from the new scene takes over although the old one was marked to outlive its
  // scene.
  EXPECT_EQ(EventController::Instance(), newRoot->GetComponent<EventController>());
  j.clear();
  // Runs well past the 0.1 s delay, so an event that had survived the change would have arrived by
  // the checks below.
  runner.StepSeconds(0.5);
  EXPECT_FALSE(oldRoot);
  EXPECT_TRUE(Only(j, "event:Delayed").empty());
  // rfind with position 0 can match only at the very start, so this asks whether each entry begins
  // with "new:".
  EXPECT_TRUE(std::all_of(j.begin(), j.end(), [](auto& e) { return e.rfind("new:", 0) == 0; }));
  EXPECT_FALSE(capture->Contains("More than 1 EventController on Scene"));
}

TEST(EventController, DelayedEventsOfAReplacedControllerAreLostEvenWhenDueInTheFrameAfterTheLoad) {
  // The delays range from due soon after the load to due well after it, and all of them end inside
  // the 0.5 s stepped below.
  for (const float delay : {0.02f, 0.03f, 0.1f}) {
    Journal j;
    ScopedLogCapture capture;
    Runner runner;
    runner.SetBuildList({{"first",
                          [&](Scene&) {
                            AddProbe(MakeEventController("Root", /*dontDestroy=*/true), j, "old");
                          }},
                         {"second", [&](Scene&) { AddProbe(MakeEventController("Root"), j, "new"); }}});
    runner.LoadScene(0);
    runner.Step();
    EventController::RaiseEventDelay(delay, "Delayed");
    World::Current().LoadScene(1); // loads at the end of this frame
    runner.StepSeconds(0.5);
    EXPECT_TRUE(Only(j, "event:Delayed").empty()) << delay;
  }
}

// A parameter read as the wrong type names the event and what the slots hold.
TEST(EventController, OneThrowingHandlerIsLoggedWithItsControllerAndTheOthersStillRun) {
  Journal j;
  ScopedLogCapture capture;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    // Children are called in the order they are added, so both failing controllers run before the
    // probe. Its entries prove that the loop went on after each failure.
    MakeChild(root, "Thrower")->AddComponent<ThrowingController>();
    MakeChild(root, "Reader")->AddComponent<TextReader>();
    AddProbe(root, j, "after");
  });
  runner->Step(0.001);
  EXPECT_EQ(Only(j, "awake"), (Strings{"after:awake"}));
  EventController::RaiseEvent("Ping");
  EXPECT_EQ(Only(j, "event:Ping"), (Strings{"after:event:Ping"}));
  // p0 holds the int 3, which TextReader cannot read as text. "Ping" carries no parameters at all,
  // so the two log lines describe an empty and a wrongly typed slot.
  EventController::RaiseEvent("TapCounter.TAP", EventParam(std::string("sender"), 3));
  EXPECT_EQ(Only(j, "event:TapCounter.TAP"), (Strings{"after:event:TapCounter.TAP"}));
  const auto lines = capture->Lines();
  std::vector<std::pair<std::string, std::string>> exceptions;
  for (const LogLine& line : lines)
    if (line.type == LogType::Exception) exceptions.emplace_back(line.text, line.context);
  // One line from the awake call, then Thrower and Reader for "Ping", then the same two for
  // "TapCounter.TAP". The spelled-out string type is the name libstdc++ gives std::string, so this
  // text is tied to that library.
  EXPECT_EQ(exceptions,
            (std::vector<std::pair<std::string, std::string>>{
                {"unknown exception (a thrown value that is not a std::exception)", "Thrower"},
                {"listener failed", "Thrower"},
                {"event \"Ping\": a parameter was read as another type than it holds (nothing)", "Reader"},
                {"listener failed", "Thrower"},
                {"event \"TapCounter.TAP\": a parameter was read as another type than it holds (sender: "
                 "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >, p0: int)",
                 "Reader"}}));
}

TEST(EventController, ControllerThrowingInDiscoveryOrIsActiveSilencesOnlyItself) {
  for (bool inLocate : {true, false}) {
    SCOPED_TRACE(inLocate ? "LocateController" : "IsActive");
    Journal j;
    ScopedLogCapture capture;
    auto runner = RunScene([&](Scene&) {
      GameObject* root = MakeEventController("Root");
      AddProbe(root, j, "before");
      // Placed between two working probes, so the entries of "before" and "after" show that
      // neither side of the failure is affected.
      MakeChild(root, "Broken")->AddComponent<BrokenController>()->throwInLocate = inLocate;
      AddProbe(root, j, "after");
    });
    runner->Step(0.001);
    EXPECT_EQ(Only(j, "awake"), (Strings{"before:awake", "after:awake"}));
    EXPECT_EQ(Only(j, "start"), (Strings{"before:start", "after:start"}));
    EventController::RaiseEvent("Ping");
    EXPECT_EQ(Only(j, "event:Ping"), (Strings{"before:event:Ping", "after:event:Ping"}));
    // A lower bound, since in the second case IsActive throws every time it is asked.
    EXPECT_GE(capture->Texts(LogType::Exception).size(), 1u);
  }
}

TEST(EventController, TwoControllersInOneSceneFailTheWakeUp) {
  Journal j;
  ScopedLogCapture capture;
  auto runner = RunScene([&](Scene&) {
    AddProbe(MakeEventController("RootA"), j, "a");
    AddProbe(MakeEventController("RootB"), j, "b");
  });
  runner->Step(0.001);
  EventController::RaiseEvent("Ping");
  EXPECT_EQ(capture->Texts(LogType::Error), (Strings{"More than 1 EventController on Scene"}));
  // Not even a locate entry: with two controllers in the scene, neither runs discovery, and the
  // raised event reaches nobody.
  EXPECT_TRUE(j.empty());
}

TEST(EventController, EventsAreSynchronousReentrantAndEveryListenerGetsTheSameParameter) {
  Journal j;
  std::vector<int> senders;
  ProbeController* first = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    first = AddProbe(root, j, "first");
    AddProbe(root, j, "second");
  });
  runner->Step(0.001);
  j.clear();
  first->onEvent = [&](std::string_view name, const EventParam& param) {
    senders.push_back(std::any_cast<int>(param.sender));
    // "Inner" comes back to this same handler, so without the check on the name it would raise
    // itself without end.
    if (name == "Outer") EventController::RaiseEvent("Inner", EventParam(2));
  };
  EventController::RaiseEvent("Outer", EventParam(1, std::string("payload")));
  // first gets Outer and raises Inner from inside its handler. Inner is delivered to both probes
  // before the call returns, and only then does Outer reach second.
  EXPECT_EQ(j,
            (Strings{"first:event:Outer", "first:event:Inner", "second:event:Inner", "second:event:Outer"}));
  EXPECT_EQ(senders, (std::vector<int>{1, 2}));

  runner.reset(); // no event controller alive: events are dropped
  EventController::RaiseEvent("Nobody");
  EventController::RaiseEventDelay(0.0f, "Nobody");
  EXPECT_TRUE(Only(j, "event:Nobody").empty());
}

TEST(EventController, DelayedEventsArriveFromTheRoutineAfterTheWaitInGameTime) {
  Journal j;
  auto runner = RunScene([&](Scene&) { AddProbe(MakeEventController("Root"), j, "l"); });
  runner->Step(0.001);
  j.clear();
  EventController::RaiseEventDelay(0.0f, "Soon");
  EventController::RaiseEventDelay(0.5f, "Later");
  EXPECT_TRUE(j.empty()); // never inside the scheduling call
  // A delay of zero still waits for the routine, so the event arrives during this frame.
  runner->Step(0.01);
  EXPECT_EQ(Only(j, "event:Soon").size(), 1u);
  Time::SetTimeScale(0.5f); // game time: 0.2 s of the 0.4 s stepped
  runner->StepSeconds(0.4, 0.01);
  EXPECT_TRUE(Only(j, "event:Later").empty());
  // 0.7 s at half speed adds 0.35 s of game time: 0.01 + 0.2 + 0.35 = 0.56 s, past the 0.5 s wait.
  // Before this step only 0.21 s had gone by.
  runner->StepSeconds(0.7, 0.01);
  EXPECT_EQ(Only(j, "event:Later").size(), 1u);
}

TEST(EventController, ConsentGateHoldsEveryCallUntilDone) {
  Journal j;
  FakeConsentGate* gate = nullptr;
  Ref<GameObject> root;
  auto runner = RunScene([&](Scene&) {
    gate = GameObject::Create("Consent")->AddComponent<FakeConsentGate>();
    root = MakeEventController("Root");
    AddProbe(root.Get(), j, "c");
  });
  EXPECT_EQ(j, (Strings{"c:locate"})); // discovered, nothing delivered
  EXPECT_EQ(gate->calls, 1);
  EXPECT_FALSE(root->activeSelf());
  // Raised while consent is pending, this is dropped and not queued; the full journal at the end
  // of the test has no entry for it.
  EventController::RaiseEvent("Early");
  runner->StepFrames(3, 0.001);
  EXPECT_EQ(j, (Strings{"c:locate"}));

  gate->onDone();
  // The event controller's root stays switched off while the gate is open, and the callback itself
  // switches it on and wakes the controllers, with no frame in between.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(j.back(), "c:awake");
  runner->Step(0.001);
  EXPECT_EQ(j, (Strings{"c:locate", "c:awake", "c:start", "c:update", "c:late"}));
}

TEST(EventController, PauseResumeAndQuitReachTheControllers) {
  Journal j;
  auto runner = RunScene([&](Scene&) { AddProbe(MakeEventController("Root"), j, "p"); });
  runner->Step(0.001);
  j.clear();
  runner->Pause(true);
  runner->Pause(false);
  runner->Quit();
  // No frame is stepped between the calls, so each entry was written inside Pause or Quit.
  EXPECT_EQ(j, (Strings{"p:pause", "p:resume", "p:quit"}));
}

TEST(EventController, AControllerDestroyedAfterTheArraysAreBuiltIsPassedOver) {
  Journal j;
  GameObject* doomed = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    doomed = AddProbe(root, j, "doomed")->GetGameObject();
    AddProbe(root, j, "kept");
  });
  runner->Step(0.001);
  World::Current().Destroy(doomed);
  runner->Step(0.001);
  // Drops what was journalled up to and including the frame after Destroy, so the check covers
  // only later frames and events.
  j.clear();
  runner->Step(0.001);
  EventController::RaiseEvent("After");
  EXPECT_EQ(j, (Strings{"kept:update", "kept:late", "kept:event:After"}));
}

TEST(EventController, GroupsAnywhereUnderTheSceneRootRegisterInPool) {
  Vexa::GamePlayGroup* gameplay = nullptr;
  Vexa::_EmptyGroup* empty = nullptr;
  Vexa::UIGroup* ui = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* sceneRoot = GameObject::Create("SceneRoot");
    GameObject* hidden = MakeChild(MakeChild(sceneRoot, "level1"), "level2");
    // Puts the gameplay group three levels down and under an inactive object. Groups are found
    // there all the same, unlike controllers, which are searched two levels deep and must be
    // active at load.
    hidden->SetActive(false);
    gameplay = MakeChild(hidden, "level3")->AddComponent<Vexa::GamePlayGroup>();
    empty = sceneRoot->AddComponent<Vexa::_EmptyGroup>();
    ui = MakeChild(sceneRoot, "ui")->AddComponent<Vexa::UIGroup>();
    // The groups are searched for under this object, which is a separate tree from the event
    // controller's own root.
    MakeEventController("Root")->GetComponent<EventController>()->m_SceneRootObj = sceneRoot;
  });
  runner->Step(0.001);
  EXPECT_EQ(Vexa::Pool::Get<Vexa::GamePlayGroup>(), gameplay);
  EXPECT_EQ(Vexa::Pool::Get<Vexa::_EmptyGroup>(), empty);
  EXPECT_EQ(Vexa::Pool::Get<Vexa::UIGroup>(), ui);
}

TEST(EventController, InitialisationSetsTheLogFilterForEditorOrDeviceAndSixtyFramesPerSecond) {
  for (bool editor : {true, false}) {
    Application::SetEditor(editor);
    // Starts from the opposite of the expected filter, so the check passes only if the wake-up
    // really sets it.
    Log::SetFilter(editor ? LogFilter::WarningsAndAbove : LogFilter::Everything);
    auto runner = RunScene([](Scene&) { MakeEventController("Root"); });
    EXPECT_EQ(Log::GetFilter(), editor ? LogFilter::Everything : LogFilter::WarningsAndAbove);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    runner->Step(0.001);
  }
  // The editor flag and the log filter are shared by the whole process, so they are put back for
  // the tests that run afterwards.
  Application::Reset();
  Log::SetFilter(LogFilter::Everything);
}

TEST(CommonButton, RaisesOnlyTheLastEventNameAndKeepsSceneHandlers) {
  Journal j;
  ScopedLogCapture capture;
  Vexa::CommonButton* common = nullptr;
  int sceneClicks = 0;
  auto runner = RunScene([&](Scene&) {
    AddProbe(MakeEventController("Root"), j, "l");
    GameObject* go = GameObject::Create("Drop");
    go->AddComponent<Button>()->onClick().AddPersistentListener([&] { ++sceneClicks; });
    common = go->AddComponent<Vexa::CommonButton>();
  });
  runner->Step(0.001);
  j.clear();
  common->SetEvent("First");
  // Takes the place of "First": one click raises a single event, while the handler added as a
  // persistent listener still counts its click.
  common->SetEvent("Second");
  EXPECT_EQ(common->button(), common->gameObject().GetComponent<Button>());
  EXPECT_TRUE(common->button()->Click());
  EXPECT_EQ(j, (Strings{"l:event:Second"}));
  EXPECT_EQ(sceneClicks, 1);

  // Without a Button on the object, SetEvent logs an error and returns normally.
  GameObject::Create("Plain")->AddComponent<Vexa::CommonButton>()->SetEvent("Nothing");
  EXPECT_EQ(capture->Texts(LogType::Error), (Strings{"CommonButton: no button on this object"}));
}

TEST(CommonButton, AListenerThatRenamesTheButtonChangesTheNextClickNotThisOne) {
  Journal j;
  Vexa::CommonButton* common = nullptr;
  ProbeController* first = nullptr;
  auto runner = RunScene([&](Scene&) {
    GameObject* root = MakeEventController("Root");
    first = AddProbe(root, j, "first");
    AddProbe(root, j, "second");
    GameObject* go = GameObject::Create("Drop");
    go->AddComponent<Button>();
    common = go->AddComponent<Vexa::CommonButton>();
  });
  runner->Step(0.001);
  j.clear();
  // Both names are too long for the buffer inside a std::string and so live on the heap. If the
  // raise only pointed at the stored name, renaming would free the text before the second listener
  // read it.
  const std::string renamed = "Renamed.To.A.Name.Longer.Than.Any.Short.String.Buffer";
  // Renames in the middle of delivery, when "second" has yet to be called; it must still receive
  // the original name.
  first->onEvent = [&](std::string_view, const EventParam&) { common->SetEvent(renamed); };
  common->SetEvent("Original.Name.Also.Longer.Than.A.Short.String.Buffer");
  common->button()->Click();
  EXPECT_EQ(j, (Strings{"first:event:Original.Name.Also.Longer.Than.A.Short.String.Buffer",
                        "second:event:Original.Name.Also.Longer.Than.A.Short.String.Buffer"}));
  // The next click then runs without a rename and shows the name left by the first one.
  first->onEvent = nullptr;
  j.clear();
  common->button()->Click();
  EXPECT_EQ(j, (Strings{"first:event:" + renamed, "second:event:" + renamed}));
}
