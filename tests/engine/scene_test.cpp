// Scene graph: hierarchy queries, re-parenting, scene loads with objects that
// survive them, instantiate with references remapped, and handles.
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Text/Concat.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace Engine;
using VexaTest::Journal;
using VexaTest::Recorder;

namespace {
// Lists no scene settings, so `value` reaches an instantiated copy only through the implicit copy
// constructor; the instantiate test relies on this when it reads 7 back from the copied pillar.
struct Marker : ComponentOf<Marker> {
  explicit Marker(int v = 0) : value(v) {}
  int value;
};
// Scene settings listed once; `hits` is run-time state a copy starts without.
// A row of references that lists its own settings, as UI rows do.
struct Row {
  Ref<GameObject> item;
  // Not in the settings below, yet a copy must keep it: the instantiate test expects slot 2 in the
  // second copied row. Only `item` has to be listed, because it may need remapping.
  int slot = 0;
  static constexpr auto SceneSettings() { return std::tuple(&Row::item); }
};

struct Linked : ComponentOf<Linked> {
  Linked() = default;
  // Copies the base alone, so each field of a new copy starts at its default. What a copy then
  // holds has to come through SceneSettings, which is how the test tells listed fields from
  // run-time ones: speed arrives as 2.5, while hits is 0 and not 3. A field added here without
  // being listed would stay at its default in copies.
  Linked(const Linked& other) : ComponentOf<Linked>(other) {}
  static constexpr auto SceneSettings() {
    return std::tuple(&Linked::target, &Linked::outside, &Linked::chain, &Linked::rows, &Linked::speed);
  }
  Ref<GameObject> target;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> chain;
  std::vector<Row> rows;
  float speed = 0;
  int hits = 0;
};

// Compares axis by axis with a small tolerance, since rotating and scaling in floats leaves
// rounding errors. The checks are non-fatal, so one call can report several wrong axes.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
} // namespace

// Named types, so the messages below read as a game's would.
namespace Doors {
struct Lock : ComponentOf<Lock> {};
// Reaches its object from the constructor, before it is attached.
struct EagerHinge : ComponentOf<EagerHinge> {
  // Throws while AddComponent is still constructing the component. The misuse test expects the
  // message and, afterwards, no EagerHinge left on the object.
  EagerHinge() { (void)transform(); }
};
} // namespace Doors

TEST(Scene, ChildrenQueriesAreDepthFirstAndCanIncludeInactive) {
  Runner runner;
  auto* root = GameObject::Create("root");
  root->AddComponent<Marker>(1);
  auto* a = GameObject::Create("a");
  auto* a1 = GameObject::Create("a1");
  auto* b = GameObject::Create("b");
  a->transform().SetParent(&root->transform());
  a1->transform().SetParent(&a->transform());
  b->transform().SetParent(&root->transform());
  a->AddComponent<Marker>(2);
  a1->AddComponent<Marker>(3);
  b->AddComponent<Marker>(4);
  // Switched off only after a1 is below it, so a1 keeps its own active flag and is inactive
  // through its parent alone.
  a->SetActive(false);

  auto values = [](const std::vector<Marker*>& found) {
    std::vector<int> v;
    for (auto* m : found) v.push_back(m->value);
    return v;
  };
  // The values were given in depth-first order: root 1, a 2, a1 3, then b 4. A breadth-first walk
  // would give 1, 2, 4, 3.
  EXPECT_EQ(values(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
  // Skipping a must skip its whole subtree: a1 is still active by its own flag, but must not
  // appear.
  EXPECT_EQ(values(root->GetComponentsInChildren<Marker>(false)), (std::vector<int>{1, 4}));
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_EQ(values(World::Current().FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
  // Only direct children count, so a is 0 and b is 1; a1 takes no index. Index 2 is then the first
  // one past the end.
  EXPECT_EQ(&root->transform().GetChild(1), &b->transform());
  EXPECT_THROW(root->transform().GetChild(2), std::out_of_range);
}

// Children leave from the front, the middle and the back, and come back at
// the end, in a seeded order: the child order and sibling indices follow a
// plain list doing the same.
TEST(Scene, ChildOrderSurvivesRemovalsFromAnywhere) {
  Runner runner;
  auto* parent = GameObject::Create("parent");
  auto* elsewhere = GameObject::Create("elsewhere");
  // The plain list that the real child order is held to; each step changes both in the same way.
  std::vector<Transform*> model;
  for (int i = 0; i < 24; ++i) {
    // Concat: GCC 12 -Wrestrict false positive with +
    auto* child = GameObject::Create(Engine::Concat({"c", std::to_string(i)}));
    child->transform().SetParent(&parent->transform());
    model.push_back(&child->transform());
  }
  std::vector<Transform*> away;
  std::uint32_t seed = 12345;
  // A linear congruential generator that relies on unsigned wrap-around, so each run makes the
  // same choices. The shift drops the low bits, which repeat with short periods under a
  // power-of-two modulus. `n` must not be zero; the branch below sees to that.
  auto next = [&seed](std::size_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::size_t>(seed >> 8) % n;
  };
  for (int step = 0; step < 400; ++step) {
    const std::size_t pick = next(6);
    // Takes a child away when none is away yet, or on half of the picks; otherwise one comes back.
    // The else branch runs only when `away` has entries: either this test found some, or `model`
    // is empty and all 24 children are there. Of the picks, 0 takes any child, 1 the last and the
    // others the first.
    if (!model.empty() && (away.empty() || pick < 3)) {
      // Mostly the oldest child, as a pool hands out copies; else anywhere.
      const std::size_t at = pick == 0 ? next(model.size()) : pick == 1 ? model.size() - 1 : 0;
      model[at]->SetParent(&elsewhere->transform());
      away.push_back(model[at]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      // Any absent child may return, not just the latest, but it must land at the end of the
      // parent's order whatever index it had before.
      const std::size_t at = next(away.size());
      away[at]->SetParent(&parent->transform());
      model.push_back(away[at]);
      away.erase(away.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Fatal, so that a wrong count stops the test before GetChild is asked for an index that does
    // not exist, and the first step that goes wrong is the one reported.
    ASSERT_EQ(parent->transform().childCount(), static_cast<int>(model.size()));
    for (std::size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(&parent->transform().GetChild(static_cast<int>(i)), model[i]) << "step " << step;
      ASSERT_EQ(model[i]->GetSiblingIndex(), static_cast<int>(i));
    }
  }
}

TEST(Scene, ReparentingKeepsWorldPlacement) {
  Runner runner;
  auto* parent = GameObject::Create("parent");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child");
  child->transform().SetPosition({1, 2, 5});
  // The child sits 2 m along z from the parent. Checked backwards, local (-1, 0, 0) scaled by 2 is
  // (-2, 0, 0), the 90 degree turn about y makes it (0, 0, 2), and adding (1, 2, 3) gives (1, 2,
  // 5).
  child->transform().SetParent(&parent->transform());
  ExpectNear(child->transform().position(), {1, 2, 5});
  ExpectNear(child->transform().localPosition(), {-1, 0, 0}); // 2 m forward = 1 unit on the rotated, scaled axis
  // Leaving must undo the parent's scale as well: the local scale has to read 1 again, with no
  // trace of the parent's 2.
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().position(), {1, 2, 5});
  ExpectNear(child->transform().localScale(), {1, 1, 1});
}

TEST(Scene, LoadKeepsSurvivorsAndDestroysTheRest) {
  Journal j;
  Runner runner;
  Ref<GameObject> survivor, local;
  int builds = 0;
  // Serves both scenes and counts its runs. The survivor is made in the first run only, as a
  // second one would hide whether the first outlived the load; the label "local1" or "local2"
  // tells which load an object came from.
  SceneFactory build = [&](Scene&) {
    ++builds;
    if (builds == 1) {
      survivor = GameObject::Create("survivor");
      survivor->AddComponent<Recorder>(&j, "survivor");
      World::Current().DontDestroyOnLoad(survivor.Get());
    }
    local = GameObject::Create("local");
    local->AddComponent<Recorder>(&j, "local" + std::to_string(builds));
  };
  runner.SetBuildList({{"a", build}, {"b", build}});
  // Builds the scene before returning, so `local` can be read on the next line. World::LoadScene,
  // used further down, waits for the end of the frame instead.
  runner.LoadScene(0);
  // Keeps a handle to the first scene's object, because the second build overwrites `local`.
  Ref<GameObject> firstLocal = local;
  runner.Step();
  World::Current().LoadScene(1);
  EXPECT_TRUE(firstLocal); // takes effect at the end of the frame
  runner.Step();
  EXPECT_FALSE(firstLocal);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(World::Current().ActiveScene()->GetName(), "b");
  // The survivor and the second scene's local object; a third would mean the first local one was
  // left behind.
  EXPECT_EQ(World::Current().FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_NE(std::find(j.begin(), j.end(), "local1:destroy"), j.end());
  // Surviving a load must not wake the object a second time.
  EXPECT_EQ(std::count(j.begin(), j.end(), "survivor:awake"), 1);
}

TEST(Scene, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  Runner runner;
  GameObject* tmpl = World::Current().CreateTemplate("line");
  GameObject* pillar = World::Current().CreateTemplate("pillar");
  pillar->transform().SetParent(&tmpl->transform());
  pillar->transform().SetLocalPosition({0, 1, 0});
  pillar->AddComponent<Marker>(7);
  auto* linked = tmpl->AddComponent<Linked>();
  linked->target = pillar;
  GameObject* other = GameObject::Create("other");
  linked->outside = other;
  // Mixes the three kinds of reference: the template's root, an object inside its tree and one
  // outside. In the copy the first two must point at their copied counterparts, while the third
  // stays as it is.
  linked->chain = {tmpl, pillar, other};
  linked->rows = {{pillar, 1}, {other, 2}};
  linked->speed = 2.5f;
  linked->hits = 3;

  EXPECT_TRUE(World::Current().FindObjectsOfType<Marker>(true).empty()); // templates are in no scene
  GameObject* copy = World::Current().Instantiate(*tmpl);
  EXPECT_EQ(copy->GetName(), "line(Clone)");
  // Fatal, because the next line takes child 0 by reference.
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject& copiedPillar = copy->transform().GetChild(0).gameObject();
  EXPECT_EQ(copiedPillar.GetComponent<Marker>()->value, 7);
  EXPECT_EQ(copy->GetComponent<Linked>()->target.Get(), &copiedPillar);
  EXPECT_EQ(copy->GetComponent<Linked>()->outside.Get(), other);
  const std::vector<Ref<GameObject>> chain{copy, &copiedPillar, other};
  EXPECT_EQ(copy->GetComponent<Linked>()->chain, chain);
  const auto& rows = copy->GetComponent<Linked>()->rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].item.Get(), &copiedPillar);
  EXPECT_EQ(rows[1].item.Get(), other);
  EXPECT_EQ(rows[1].slot, 2);
  EXPECT_EQ(copy->GetComponent<Linked>()->speed, 2.5f);
  EXPECT_EQ(copy->GetComponent<Linked>()->hits, 0);
  EXPECT_EQ(linked->target.Get(), pillar); // the template keeps its own references
  ExpectNear(copiedPillar.transform().localPosition(), {0, 1, 0});
  // Just the copied pillar's marker: the template's own stays out of the search even after being
  // instantiated.
  EXPECT_EQ(World::Current().FindObjectsOfType<Marker>().size(), 1u);
}

TEST(Scene, ReparentingMovesTheWholeSubtreeIntoTheNewParentsScene) {
  Runner runner;
  Ref<GameObject> keeper, moved, child;
  runner.SetBuildList({{"first",
                        [&](Scene&) {
                          keeper = GameObject::Create("keeper");
                          World::Current().DontDestroyOnLoad(keeper.Get());
                          moved = GameObject::Create("moved");
                          child = GameObject::Create("child");
                          child->transform().SetParent(&moved->transform());
                        }},
                       {"second", [](Scene&) {}}});
  runner.LoadScene(0);
  // Only `moved` is re-parented. The checks look at `child`, one level further down, so they fail
  // if the scene change stops at the object that was moved.
  moved->transform().SetParent(&keeper->transform());
  Scene* persistent = &World::Current().PersistentScene();
  EXPECT_EQ(child->GetScene(), persistent);
  World::Current().LoadScene(1);
  runner.Step();
  // `child` was built in the first scene, so it is alive here only if it really changed scenes
  // before the load.
  ASSERT_TRUE(child);
  child->transform().SetParent(nullptr); // a root of the scene it is in, which outlived the load
  EXPECT_EQ(child->GetScene(), persistent);
  const auto& roots = persistent->RootObjects();
  EXPECT_NE(std::find(roots.begin(), roots.end(), child.Get()), roots.end());
}

TEST(Scene, ADeadHandleUsedIsOneErrorLineNamingTheTypeAndAnExceptionTheLoopCatches) {
  struct Reacher : ComponentOf<Reacher> {
    Ref<GameObject> target;
    int updates = 0;
    void Update() override {
      // Counted before the handle is used, so the count rises even in frames where the next line
      // throws. Three updates with two error lines show that the loop goes on calling the
      // component after an exception.
      ++updates;
      target->SetActive(true);
    }
  };
  // Declared before the runner and so destroyed after it, which keeps the capture in place while
  // the runner shuts down.
  ScopedLogCapture capture;
  Runner runner;
  Ref<GameObject> target = GameObject::Create("target");
  auto* reacher = GameObject::Create("reacher")->AddComponent<Reacher>();
  reacher->target = target;
  World::Current().Destroy(target);
  runner.Step(); // still there for this frame's update, gone at its end
  ASSERT_FALSE(target);
  runner.StepFrames(2);
  EXPECT_EQ(reacher->updates, 3);
  const auto lines = capture->Lines();
  ASSERT_EQ(lines.size(), 2u); // one per use, nothing more
  EXPECT_EQ(lines[0].type, LogType::Error);
  EXPECT_EQ(lines[0].text, "A destroyed Engine::GameObject ('target') was used through a handle");
  EXPECT_EQ(lines[0].context, "reacher");

  // Outside the loop the exception reaches the caller, with the same text.
  const auto messageOf = [](auto&& use) -> std::string {
    // Catches only the dead-handle error; another exception type would escape and fail the test.
    // The fallback text makes a call that did not throw show up as a plain string mismatch.
    try {
      use();
    } catch (const DeadHandleError& e) {
      return e.what();
    }
    return "no exception";
  };
  EXPECT_EQ(messageOf([&] { target->GetName(); }), "A destroyed Engine::GameObject ('target') was used through a handle");
  // Never pointed at anything, so its message can give the type but no object name, unlike a
  // handle whose object was destroyed.
  Ref<Transform> never;
  EXPECT_EQ(messageOf([&] { (void)never->position(); }), "An empty handle to Engine::Transform was used");

  capture.Sink().Clear();
  World::Current().Destroy(target); // freed already: one line, the freed memory is not read
  const Ref<Reacher> reacherRef(reacher);
  World::Current().Destroy(reacherRef);
  World::Current().Destroy(reacherRef); // asked twice: once is enough
  // The component's target is dead, so if its Update still ran in this step it would log one more
  // error. The single line expected below also shows that a component marked for destruction is no
  // longer updated.
  runner.Step();
  EXPECT_FALSE(reacherRef);
  EXPECT_EQ(capture->Texts(LogType::Error),
            (std::vector<std::string>{"Destroy was called on the GameObject 'target', which is already destroyed"}));
}

TEST(Scene, HandlesReadEmptyAfterDestroy) {
  Runner runner;
  auto* go = GameObject::Create("x");
  Ref<GameObject> ref(go);
  Ref<Marker> marker(go->AddComponent<Marker>());
  World::Current().Destroy(go);
  World::Current().Destroy(go); // again in the same frame: ignored
  // Destroy only marks the object; handles to it stay valid until the frame ends.
  EXPECT_TRUE(ref);
  runner.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(marker);
  // Get returns null for a dead object, where using the handle through the arrow throws.
  EXPECT_EQ(ref.Get(), nullptr);
}

// Each misuse is one line (an exception's text, or the one warning or error
// logged) that names the object and the type involved; nothing else changes.
TEST(Scene, MisuseMessagesNameTheObjectAndTheType) {
  ScopedLogCapture capture;
  Runner runner;
  GameObject* door = GameObject::Create("Door");
  GameObject* hinge = GameObject::Create("Hinge");
  hinge->transform().SetParent(&door->transform());
  GameObject* mould = World::Current().CreateTemplate("Mould");
  World& world = World::Current();
  GameObject* gate = GameObject::Create("Gate");
  const Ref<Doors::Lock> gateLock = gate->AddComponent<Doors::Lock>();
  world.Destroy(gate);
  runner.Step(); // the gate and its lock are gone; the handle outlives them

  struct Case {
    std::function<void()> misuse;
    std::string message;
  };
  // The cases share the same door, hinge and world and run in order, so each refused call must
  // leave them as they were: "it has 1" holds only while Hinge is Door's one child.
  const Case cases[] = {
      {[&] { door->RequireComponent<Doors::Lock>(); }, "GameObject 'Door' has no Doors::Lock component"},
      {[&] { door->AddComponent<Doors::EagerHinge>(); },
       "Doors::EagerHinge: transform() was used before the component was attached to a game object (from its "
       "constructor, say: Awake is the first hook that may use it)"},
      {[&] { door->transform().GetChild(1); }, "Transform 'Door' has no child 1 (it has 1)"},
      {[&] { door->transform().SetParent(&hinge->transform()); },
       "Cannot make 'Door' a child of 'Hinge', which is 'Door' itself or below it"},
      {[&] { hinge->transform().SetParent(&mould->transform()); },
       "Cannot make the scene object 'Hinge' a child of the template 'Mould' (an object outside every scene)"},
      {[&] { world.Destroy(Ref<Component>(&door->transform())); },
       "The transform of 'Door' cannot be destroyed on its own (destroy the object)"},
      {[&] { world.DontDestroyOnLoad(hinge); },
       "DontDestroyOnLoad only works for root GameObjects: 'Hinge' has the parent 'Door'"},
      {[&] { (void)gateLock->transform(); }, "A destroyed Doors::Lock ('Gate') was used through a handle"},
      {[&] { world.Destroy(Ref<Component>(gateLock)); },
       "Destroy was called on a component of 'Gate', which is already destroyed"},
      {[&] { world.Destroy(Ref<GameObject>()); }, "Destroy was called with an empty GameObject handle"},
      {[&] { world.Destroy(Ref<Component>()); }, "Destroy was called with an empty component handle"},
      {[&] { Time::SetFixedDeltaTime(0.0f); }, "Time::SetFixedDeltaTime: 0 s is not a positive step (the fixed step stays 0.02 s)"},
      {[&] { Time::SetTimeScale(std::nanf("")); }, "Time::SetTimeScale: nan is not a time scale (it stays 1)"},
      {[&] { runner.StepSeconds(1.0, 0.0); },
       "Runner::StepSeconds: a frame delta of 0 s never gets there (it must be above 0 s)"},
  };
  for (const Case& c : cases) {
    capture.Sink().Clear();
    // Gathers the exception's text and the logged lines in one list. A misuse that passes silently
    // leaves it empty, and one that both throws and logs gives two entries; either fails the
    // comparison with the single message.
    std::vector<std::string> seen;
    try {
      c.misuse();
    } catch (const std::exception& e) {
      seen.push_back(e.what());
    }
    for (const LogLine& line : capture->Lines()) seen.push_back(line.text);
    EXPECT_EQ(seen, std::vector<std::string>{c.message});
  }

  // Nothing was changed by the refused calls, and an optional component
  // still reads as null without a line.
  capture.Sink().Clear();
  // Destruction waits for the end of a frame, so a refused Destroy that had been queued anyway
  // would show only after this step.
  runner.Step();
  EXPECT_EQ(hinge->transform().parent(), &door->transform());
  EXPECT_EQ(door->transform().childCount(), 1);
  EXPECT_EQ(door->GetComponent<Doors::EagerHinge>(), nullptr);
  EXPECT_EQ(door->GetComponent<Doors::Lock>(), nullptr);
  EXPECT_EQ(hinge->GetScene(), world.ActiveScene());
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(capture->Lines().empty());
  // Inside a hook the throw is the guarded call's one line, with the caller's name.
  struct NeedsLock : ComponentOf<NeedsLock> {
    void Update() override { gameObject().RequireComponent<Doors::Lock>(); }
  };
  // Added only after the log was found empty, since its Update throws in each frame: Door still
  // has no Lock. One step therefore gives exactly one line.
  door->AddComponent<NeedsLock>();
  runner.Step();
  const auto lines = capture->Lines();
  ASSERT_EQ(lines.size(), 1u);
  // An ordinary exception from a hook is logged under its own type, while a dead handle used in a
  // hook is logged as an Error.
  EXPECT_EQ(lines[0].type, LogType::Exception);
  EXPECT_EQ(lines[0].text, "GameObject 'Door' has no Doors::Lock component");
  EXPECT_EQ(lines[0].context, "Door");
}
