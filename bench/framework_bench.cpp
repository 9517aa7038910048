// Framework costs beside their plain baselines: event delivery vs a plain
// loop of the same listeners, the update fan-out vs a plain virtual loop,
// and pooled reuse vs instantiate-and-destroy of a rope-line-sized template
// (also in worlds of 1,000 and 10,000 objects); scene reloads and pooled
// copies activated in one frame, per object, at growing sizes.
// vexa-test: alloc-counter
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/EventTrace.h"
#include "Helpers/ObjectPool.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

using namespace Engine;
using namespace Vexa;

namespace {

// Three listeners with different bodies, each comparing the name with three
// constants, so the calls stay virtual in the plain loop too.
class GameplayListener final : public ComponentOf<GameplayListener>,
                               public IController,
                               public IEventListener {
public:
  void LocateController() override {}
  // The plain loop below asks this before each delivery, so the check is part of the baseline
  // cost.
  bool IsActive() override { return gameObject().activeSelf(); }
  // COLLISION, the event the benchmarks raise, matches at the second comparison here.
  void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
    if (gameEvent == EventList::GamePlay::RESTART)
      ++restarts;
    else if (gameEvent == EventList::GamePlay::COLLISION)
      ++collisions;
    else if (gameEvent == EventList::GamePlay::SPAWN_ALLY)
      ++spawns;
  }
  int restarts = 0, collisions = 0, spawns = 0;
};
class ServiceListener final : public ComponentOf<ServiceListener>, public IController, public IEventListener {
public:
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  // COLLISION comes last here, so this listener makes all three comparisons for the raised event.
  void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
    if (gameEvent == EventList::Service::COUNT_ONE_SEC)
      seconds += 1;
    else if (gameEvent == EventList::Service::LOAD_SCENE)
      loads += 2;
    else if (gameEvent == EventList::GamePlay::COLLISION)
      hits += 3;
  }
  long seconds = 0, loads = 0, hits = 0;
};
class NoneListener final : public ComponentOf<NoneListener>, public IController, public IEventListener {
public:
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  // COLLISION matches at the second comparison. With 100 listeners (34, 33 and 33 of the three
  // types) one raise costs 34*2 + 33*3 + 33*2 = 233 name comparisons.
  void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
    if (gameEvent == EventList::NONE)
      last = 'n';
    else if (gameEvent == EventList::GamePlay::COLLISION)
      last = 'c';
    else if (gameEvent == EventList::Service::INIT_DONE)
      last = 'i';
  }
  char last = 0;
};

// Types alternate by index, so neighbouring calls in a loop go to different bodies. The result is
// the interface pointer that the plain loop calls through.
IEventListener* AddListener(GameObject& go, int i) {
  switch (i % 3) {
  case 0:
    return go.AddComponent<GameplayListener>();
  case 1:
    return go.AddComponent<ServiceListener>();
  default:
    return go.AddComponent<NoneListener>();
  }
}

// Three updaters with different bodies, so the calls stay distinct.
class Mover final : public ComponentOf<Mover>, public IController, public IEventUpdate {
public:
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  // The three bodies differ on purpose: this one multiplies and adds, the next ignores the time
  // step, and the last one branches.
  void BehaviourUpdate(float deltaTime) override { position += speed * deltaTime; }
  float position = 0, speed = 2;
};
class Ticker final : public ComponentOf<Ticker>, public IController, public IEventUpdate {
public:
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  void BehaviourUpdate(float) override { ++frames; }
  long frames = 0;
};
class Timer final : public ComponentOf<Timer>, public IController, public IEventUpdate {
public:
  void LocateController() override {}
  bool IsActive() override { return gameObject().activeSelf(); }
  void BehaviourUpdate(float deltaTime) override {
    left -= deltaTime;
    // Adding 3 instead of assigning it carries the overshoot into the next period: 0.01 left and a
    // step of 0.02 give -0.01, then 2.99.
    if (left < 0) left += 3;
  }
  float left = 3;
};

// Has no update of its own; it gives objects a component to create, copy and destroy.
struct Part : ComponentOf<Part> {
  int value = 0;
};
struct Link : ComponentOf<Link> {
  Ref<GameObject> target;
  // The target lies inside the same template, so a copy has a reference that must be redirected
  // from the template's pillar to its own.
  void RemapReferences(const CloneMap& map) override { map.Remap(target); }
};

// A scene whose event controller has `count` controllers made by `add`.
template <class Add> EventController* SceneWith(Runner& runner, int count, Add add) {
  EventController* controller = nullptr;
  // The builder captures this function's locals and parameters by reference. It may therefore run
  // only during this call, and callers must not load the scene again later.
  runner.SetBuildList({{"bench", [&](Scene&) {
                          GameObject* root = GameObject::Create("Root");
                          controller = root->AddComponent<EventController>();
                          for (int i = 0; i < count; ++i) {
                            GameObject* child = GameObject::Create("c");
                            child->transform().SetParent(&root->transform());
                            add(*child, i);
                          }
                        }}});
  runner.LoadScene(0);
  // One frame runs before the caller starts measuring, which keeps first-frame work out of the
  // results.
  runner.Step();
  return controller;
}

void ReportAllocations(benchmark::State& state, const VexaTest::AllocationScope& scope) {
  // kAvgIterations divides the total by the iteration count: 300 allocations in 100 iterations are
  // reported as 3.
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// With the event trace recording every raise (as the game runs), and, for
// its cost, without it.
void RaiseEvents(benchmark::State& state, bool traced) {
  Runner runner;
  SceneWith(runner, static_cast<int>(state.range(0)), [](GameObject& go, int i) { AddListener(go, i); });
  const EventParam param;
  // The trace is one shared instance, so this setting outlives the benchmark and is turned on
  // again at the end for those that follow.
  Vexa::EventTrace::Instance().SetEnabled(traced);
  // Opened after the scene is built, so that building it does not count as allocations of the
  // raise.
  VexaTest::AllocationScope scope;
  for (auto _ : state)
    EventController::RaiseEvent(EventList::GamePlay::COLLISION, param);
  ReportAllocations(state, scope);
  Vexa::EventTrace::Instance().SetEnabled(true);
}
void BM_RaiseEvent(benchmark::State& state) { RaiseEvents(state, true); }
BENCHMARK(BM_RaiseEvent)->Arg(100);
void BM_RaiseEventUntraced(benchmark::State& state) { RaiseEvents(state, false); }
BENCHMARK(BM_RaiseEventUntraced)->Arg(100);

void BM_PlainStringCompareLoop(benchmark::State& state) {
  Runner runner;
  std::vector<IEventListener*> listeners;
  // The same scene and the same mix of listeners as in RaiseEvents, but the pointers are also
  // collected. They stay usable because the runner outlives the loop and the scene is not loaded
  // again.
  SceneWith(runner, static_cast<int>(state.range(0)),
            [&](GameObject& go, int i) { listeners.push_back(AddListener(go, i)); });
  const EventParam param;
  const std::string_view name = EventList::GamePlay::COLLISION;
  VexaTest::AllocationScope scope;
  for (auto _ : state) {
    // Makes the compiler treat the array pointer as used in each iteration, so it cannot drop the
    // loop or fold the rounds together.
    benchmark::DoNotOptimize(listeners.data());
    for (IEventListener* l : listeners)
      if (l->IsActive()) l->OnEventRaise(name, param);
  }
  ReportAllocations(state, scope);
}
BENCHMARK(BM_PlainStringCompareLoop)->Arg(100);

// Gives both update benchmarks the same mix: 1000 updaters are 334 Mover, 333 Ticker and 333
// Timer. `collect` receives each as its interface pointer, and the fan-out case passes one that
// does nothing.
template <class Collect> void AddUpdaters(Runner& runner, int count, Collect collect) {
  SceneWith(runner, count, [&](GameObject& go, int i) {
    IEventUpdate* u = nullptr;
    switch (i % 3) {
    case 0:
      u = go.AddComponent<Mover>();
      break;
    case 1:
      u = go.AddComponent<Ticker>();
      break;
    default:
      u = go.AddComponent<Timer>();
      break;
    }
    collect(u);
  });
}

void BM_FanOutUpdate(benchmark::State& state) {
  Runner runner;
  AddUpdaters(runner, static_cast<int>(state.range(0)), [](IEventUpdate*) {});
  EventController* controller = EventController::Instance();
  VexaTest::AllocationScope scope;
  // Update is called directly instead of stepping the runner, so the rest of a frame stays out of
  // the measurement.
  for (auto _ : state)
    controller->Update();
  ReportAllocations(state, scope);
}
BENCHMARK(BM_FanOutUpdate)->Arg(1000);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Runner runner;
  std::vector<IEventUpdate*> updaters;
  AddUpdaters(runner, static_cast<int>(state.range(0)), [&](IEventUpdate* u) { updaters.push_back(u); });
  for (auto _ : state) {
    benchmark::DoNotOptimize(updaters.data());
    // Read once per round and passed to every updater, not fetched again for each call.
    const float deltaTime = Time::deltaTime();
    for (IEventUpdate* u : updaters)
      if (u->IsActive()) u->BehaviourUpdate(deltaTime);
  }
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000);

// A rope line's size: a root and two pillars, four components besides the transforms.
GameObject* RopeLineTemplate() {
  // Uses the current world, so a Runner must exist before this is called.
  World& world = World::Current();
  GameObject* root = world.CreateTemplate("line");
  root->AddComponent<Part>();
  Link* link = root->AddComponent<Link>();
  for (const char* name : {"pillarA", "pillarB"}) {
    GameObject* pillar = world.CreateTemplate(name);
    pillar->transform().SetParent(&root->transform());
    pillar->AddComponent<Part>();
    // The second pass overwrites the first, so the link ends up pointing at pillarB.
    link->target = pillar;
  }
  return root;
}

// `count` objects with a component each, beside what a benchmark measures.
void Populate(int count) {
  for (int i = 0; i < count; ++i) GameObject::Create("other")->AddComponent<Part>();
}

void BM_InstantiateDestroy(benchmark::State& state) {
  Runner runner;
  // The extra objects exist before timing starts; comparing the three sizes shows whether the cost
  // of one copy depends on how full the world is.
  Populate(static_cast<int>(state.range(0)));
  GameObject* tmpl = RopeLineTemplate();
  for (auto _ : state) {
    GameObject* copy = World::Current().Instantiate(*tmpl);
    World::Current().Destroy(copy);
    // Ending the frame is inside the loop, so its cost is counted with each copy destroyed.
    World::Current().EndOfFrame();
  }
}
BENCHMARK(BM_InstantiateDestroy)->Arg(0)->Arg(1000)->Arg(10000);

// Reloading a scene of N objects (a root with two children each, a component on each).
void BM_SceneReload(benchmark::State& state) {
  Runner runner;
  // Integer division rounds down: 100 gives 33 roots, which is 99 objects. The items count below
  // therefore uses roots * 3 and not the requested size.
  const int roots = static_cast<int>(state.range(0)) / 3;
  // `roots` is captured by value, and the builder runs again on each reload.
  runner.SetBuildList({{"many", [roots](Scene&) {
                          for (int i = 0; i < roots; ++i) {
                            GameObject* root = GameObject::Create("root");
                            root->AddComponent<Part>();
                            for (int k = 0; k < 2; ++k) {
                              GameObject* child = GameObject::Create("child");
                              child->transform().SetParent(&root->transform());
                              child->AddComponent<Part>();
                            }
                          }
                        }}});
  // The first load is not timed, so every timed load replaces a scene that is already filled.
  runner.LoadScene(0);
  for (auto _ : state) runner.LoadScene(0);
  state.SetItemsProcessed(state.iterations() * roots * 3);
}
BENCHMARK(BM_SceneReload)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N pooled copies handed out in one frame, the frame, and all taken back,
// last first (a child list keeps its order: a child leaving from its middle
// costs a search).
void BM_SpawnMany(benchmark::State& state) {
  Runner runner;
  GameObject* tmpl = RopeLineTemplate();
  const int count = static_cast<int>(state.range(0));
  // The pool is created with room for the whole batch before timing, since all `count` copies are
  // out at once.
  ObjectPool::CreatePool(tmpl, count);
  GameObject* parent = GameObject::Create("lines");
  std::vector<GameObject*> copies;
  // clear() keeps the capacity, so after this reserve the vector itself does not allocate inside
  // the timed loop.
  copies.reserve(static_cast<std::size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) copies.push_back(ObjectPool::Spawn(tmpl, &parent->transform(), Vec3{1, 1.25f, 0}));
    runner.Step(1.0 / 60.0);
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) ObjectPool::Recycle(*it);
    // The pointers are dropped once their objects are back in the pool; the next round collects
    // new ones.
    copies.clear();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpawnMany)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SpawnRecycle(benchmark::State& state) {
  Runner runner;
  GameObject* tmpl = RopeLineTemplate();
  // One pooled copy is enough, because each is recycled before the next is spawned. No frame runs
  // in between, so this is the reuse cost alone, to set beside BM_InstantiateDestroy, which builds
  // from the same template.
  ObjectPool::CreatePool(tmpl, 1);
  GameObject* parent = GameObject::Create("lines");
  for (auto _ : state) {
    GameObject* copy = ObjectPool::Spawn(tmpl, &parent->transform(), Vec3{1, 1.25f, 0});
    ObjectPool::Recycle(copy);
  }
}
BENCHMARK(BM_SpawnRecycle);

} // namespace
